#include "app/shell_window.h"

#include "app/palette.h"

ShellWindow::ShellWindow(const QString& objectName, const QString& caption, QSize size,
                         Qt::WindowFlags flags, QWidget* parent)
    : QDialog(parent, flags) {
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(size);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, twcolors::kDialogBackground);
    setPalette(pal);
}
