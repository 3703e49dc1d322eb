#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The desktop's web browser, found the way the freedesktop.org rules find the handler of web
// addresses (x-scheme-handler/https), never the handler of HTML files: that one may be this very
// program, which claims text/html for editing.
namespace web_browser {

// The mimeapps.list files in the order the rules read them, from the XDG_* environment (with
// its defaults) and the desktop names in XDG_CURRENT_DESKTOP.
QStringList mimeappsFiles();
// The first default application listed for the type in the files' [Default Applications]
// sections (the first entry of each list that passes `usable`), or an empty string.
QString defaultApplication(const QStringList& files, const QString& mimeType);
// The desktop file of an application id ("vendor-app.desktop" may also lie in
// applications/vendor/app.desktop), searched under XDG_DATA_HOME and XDG_DATA_DIRS.
QString desktopFilePath(const QString& id);
// The command line of a desktop file's Exec key for one address: quoting and escapes undone,
// %u %U %f %F replaced by the address (a local path for %f/%F), other field codes dropped. The
// address is appended when the line has no field code for it. Empty when the key is missing.
QStringList commandFor(const QString& execValue, const QUrl& url);
// The Exec value of the [Desktop Entry] group of a desktop file; empty when there is none.
QString execOf(const QString& desktopFile);

// The browser's command line for the address: the handler of https (then http) from the
// mimeapps lists, else `xdg-settings get default-web-browser`. Empty when no browser is known.
QStringList browserCommand(const QUrl& url);

} // namespace web_browser
