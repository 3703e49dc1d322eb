#pragma once

#include <QDialog>

class QPushButton;

// The small "save before the text is lost?" window: the exit confirmation and the
// save-before-open, new-document and template windows differ only in name and caption.
class ConfirmWindow : public QDialog {
    Q_OBJECT

public:
    enum Answer { Cancel = 0, Yes = 1, No = 2 }; // closing by the title bar is Cancel

    ConfirmWindow(const QString& objectName, const QString& caption, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_yes = nullptr;
};
