#pragma once

#include "info/tip_cycle.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QTextEdit;
class QTimer;

// "Полезные советы" (TSovety): one tip at a time from Sovety.dat, stepping through a cycle of
// ten, with the start-up check box mirrored into the options dialog by "Закрыть".
class TSovety : public QDialog {
    Q_OBJECT

public:
    struct Context {
        QString tipsFile;                           // Sovety.dat beside the executable
        std::function<bool()> showAtStart;          // the options dialog's check box
        std::function<void(bool)> storeShowAtStart; // sets that box and applies the options
        bool openAtStart = false;                   // "SovetyOnLoad" = 1 at creation
    };

    explicit TSovety(Context context, QWidget* parent = nullptr);

    // The steps of every showing: the check box from the options dialog, then the next tip.
    void prepareShowing();
    void nextTip();
    void previousTip();

    int tipNumber() const { return m_cycle.current(); }
    QString tipText() const;
    // The one-shot start-up timer (running only when the window opens by itself).
    QTimer* startTimer() const { return m_startTimer; }

signals:
    // The start-up timer fired: the window asks to be shown.
    void showRequested();

private:
    void showTip(int number);
    void closeClicked();

    Context m_ctx;
    TipCycle m_cycle;
    QTextEdit* m_text = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QTimer* m_startTimer = nullptr;
};
