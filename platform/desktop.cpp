#include "platform/desktop.h"

#include <QDesktopServices>

namespace {

// QDesktopServices starts the desktop's opener detached (xdg-open on X11/Wayland) and never
// goes through a shell string.
class SystemOpener : public DesktopOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

SystemOpener& systemOpener() {
    static SystemOpener instance;
    return instance;
}

DesktopOpener* g_installed = nullptr;

} // namespace

DesktopOpener& desktopOpener() {
    return g_installed ? *g_installed : systemOpener();
}

DesktopOpener* setDesktopOpener(DesktopOpener* replacement) {
    DesktopOpener* previous = g_installed ? g_installed : &systemOpener();
    g_installed = replacement;
    return previous;
}
