#pragma once

#include <QDialog>

// A program window whose contents come with a later feature: it already exists under its name,
// caption and size so that start-up creates every window in its order.
class ShellWindow : public QDialog {
    Q_OBJECT

public:
    ShellWindow(const QString& objectName, const QString& caption, QSize size,
                Qt::WindowFlags flags, QWidget* parent);
};
