/*
 * Acts on key presses for a widget inside a QDialog: handle() matches the key, and for a focus
 * move moveFocus() walks the window's focus chain until takesTabFocus() accepts a widget.
 */
#include "editor/dialog_box_keys.h"

#include <QDialog>
#include <QKeyEvent>

namespace dialog_box_keys {

namespace {

bool takesTabFocus(const QWidget& w, const QWidget& window) {
    // The chain also links widgets that cannot be stopped at, such as hidden or disabled ones.
    return w.window() == &window && !w.focusProxy() && w.isVisibleTo(&window) && w.isEnabled() &&
           (w.focusPolicy() & Qt::TabFocus);
}

void moveFocus(QWidget& box, bool forward) {
    QWidget& window = *box.window();
    QWidget* w = &box;
    // The chain is circular, so coming back to the box ends the search and leaves the focus alone.
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != &box && !takesTabFocus(*w, window));
    if (w && w != &box)
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

bool handle(QWidget& box, const QKeyEvent& event) {
    auto* dialog = qobject_cast<QDialog*>(box.window());
    if (!dialog)
        return false;
    // Keypad keys carry this extra modifier, which would defeat the exact comparisons below.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        dialog->reject();
        return true;
    }
    // Shift+Tab arrives as Backtab.
    if (key == Qt::Key_Tab && mods == Qt::ControlModifier) {
        moveFocus(box, true);
        return true;
    }
    if ((key == Qt::Key_Backtab || key == Qt::Key_Tab) &&
        mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        moveFocus(box, false);
        return true;
    }
    return false;
}

} // namespace dialog_box_keys
