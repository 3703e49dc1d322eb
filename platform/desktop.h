#pragma once

#include <QUrl>

// Hands a file, web address or mail address to the desktop's default handler, without waiting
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
