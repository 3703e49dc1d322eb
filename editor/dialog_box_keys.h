#pragma once

class QKeyEvent;
class QWidget;

// Keys that let the keyboard leave a text box inside a dialog, which would otherwise keep them
// for editing: Esc closes the dialog (as from any other control), Ctrl+Tab and Ctrl+Shift+Tab
// move the focus to the next or previous control. Outside a dialog nothing is handled.
// Returns true when the key was used.
namespace dialog_box_keys {
bool handle(QWidget& box, const QKeyEvent& event);
}
