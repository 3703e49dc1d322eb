/*
 * Gives an empty dialog its object name, caption and dialog background, with a starting size that
 * can still change.
 */
#include "app/shell_window.h"

#include "core/program_colours.h"

ShellWindow::ShellWindow(const QString& objectName, const QString& caption, QSize size,
                         Qt::WindowFlags flags, QWidget* parent)
    : QDialog(parent, flags) {
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(size);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);
}
