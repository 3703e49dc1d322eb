#include "platform/desktop.h"

#include "platform/web_browser.h"

#include <QDesktopServices>
#include <QProcess>

namespace {

std::function<void(const QUrl&)> g_noBrowser;

bool isForBrowser(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("file");
}

// Pages and web addresses go to the web browser itself, started detached without a shell:
// xdg-open would hand a local page to the handler of HTML files, which may be this program.
// Everything else (mail addresses) goes to the desktop's opener (xdg-open).
class SystemOpener : public DesktopOpener {
public:
    bool open(const QUrl& url) override {
        if (!isForBrowser(url))
            return QDesktopServices::openUrl(url);
        const QStringList command = web_browser::browserCommand(url);
        if (command.isEmpty()) {
            if (g_noBrowser)
                g_noBrowser(url);
            return false;
        }
        return QProcess::startDetached(command.front(), command.mid(1));
    }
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

void setNoBrowserHandler(std::function<void(const QUrl&)> handler) {
    g_noBrowser = std::move(handler);
}
