#pragma once

#include <QDialog>

class QTimer;

// Shown when the file of the previous run cannot be reopened. Its STOP sign blinks while it is up.
class NotFileWindow : public QDialog {
    Q_OBJECT

public:
    enum Answer { Closed = 0, Find = 1, CreateNew = 2 };

    explicit NotFileWindow(QWidget* parent);

    QWidget* stopSign() const { return m_sign; }
    bool isBlinking() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* m_sign = nullptr;
    QTimer* m_blink = nullptr;
};
