#pragma once

#include <QObject>

// Enter on a push button that has the keyboard focus presses it, as on every desktop. The
// program's dialog buttons are not "auto-default" (Enter in a field must not press them), and
// such a button ignores Enter by itself; Space keeps working as before.
class EnterPressesFocusedButton : public QObject {
public:
    explicit EnterPressesFocusedButton(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
