#pragma once

#include <QUrl>

#include <functional>

// Hands a file or web address to the desktop's web browser and a mail address to the desktop's
// default handler, without waiting
// and without looking at what the handler does. Tests install a recording opener instead, so
// that no browser or mail program starts.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // False when the desktop could not even be asked; nobody reports it (the desktop does).
    virtual bool open(const QUrl& url) = 0;
};

// The opener in use: the real one unless a test installed another.
DesktopOpener& desktopOpener();
// Installs an opener (nullptr restores the real one); returns the one it replaces.
DesktopOpener* setDesktopOpener(DesktopOpener* replacement);

// Called by the real opener when a page or web address has no browser to go to (the desktop
// names none), so that the user is told; the program goes on.
void setNoBrowserHandler(std::function<void(const QUrl&)> handler);
