/*
 * Builds the command line that starts the desktop's browser for an address. browserCommand looks
 * through the mimeapps lists for a default handler, falls back to asking xdg-settings, finds the
 * desktop file of the chosen id and expands its Exec value. This program's own entry is refused
 * from both sources, since it would send the address back here. Nothing is cached: the environment
 * and the files are read again on each call.
 */
#include "platform/web_browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace web_browser {

namespace {

// A variable that is set but empty counts as unset.
QString envOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QStringList dirList(const char* name, const QString& fallback) {
    return envOr(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString configHome() {
    return envOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}

QString dataHome() {
    return envOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

QStringList dataDirs() {
    return dirList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The key-value lines of one group of a desktop-entry style file.
QStringList groupLines(const QString& path, const QString& group) {
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    bool inGroup = false;
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Any other header ends the group, and a second header of the same name opens it again, so
        // its lines are added to the first ones.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == header;
        else if (inGroup && !line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line);
    }
    return lines;
}

QString valueOf(const QStringList& lines, const QString& key) {
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first line with the key wins. Only the first '=' separates, so "Exec=env A=1 app"
        // gives "env A=1 app"; a line that starts with '=' has no key and is passed over.
        if (eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// Splits an Exec value into arguments: double quotes group, backslash escapes inside them.
QStringList splitExec(const QString& value) {
    QStringList args;
    QString current;
    bool quoted = false;
    // Set once a quote opens, so that "" between spaces still counts as an argument although
    // current is empty.
    bool any = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < value.size()) {
                current += value[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !current.isEmpty())
                args.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    // The last argument has no space after it to end it. A quote left open also ends here, with
    // everything after it in one argument.
    if (any || !current.isEmpty())
        args.append(current);
    return args;
}

bool isOwnEntry(const QString& id) {
    return id.compare(QLatin1String("tagwrighter.desktop"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Within each folder the desktop-specific lists come before the general one: "ubuntu:GNOME" gives
// ubuntu-mimeapps.list, gnome-mimeapps.list, then mimeapps.list. The user's configuration folder
// comes first and the system data folders last, and defaultApplication relies on this order.
QStringList mimeappsFiles() {
    QStringList desktops;
    for (const QString& name :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops.append(name.toLower() + QStringLiteral("-mimeapps.list"));
    QStringList files;
    auto addIn = [&](const QString& dir) {
        for (const QString& name : desktops)
            files.append(dir + QLatin1Char('/') + name);
        files.append(dir + QStringLiteral("/mimeapps.list"));
    };
    addIn(configHome());
    for (const QString& dir : dirList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
        addIn(dir);
    addIn(dataHome() + QStringLiteral("/applications"));
    for (const QString& dir : dataDirs())
        addIn(dir + QStringLiteral("/applications"));
    return files;
}

QString defaultApplication(const QStringList& files, const QString& mimeType) {
    for (const QString& file : files) {
        const QString list =
            valueOf(groupLines(file, QStringLiteral("Default Applications")), mimeType);
        for (const QString& id : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = id.trimmed();
            // An entry whose desktop file is not found is passed over, so a list that still names
            // a removed browser does not hide the next entry or the next file.
            if (!isOwnEntry(trimmed) && !desktopFilePath(trimmed).isEmpty())
                return trimmed;
        }
    }
    return {};
}

QString desktopFilePath(const QString& id) {
    // The id has to be a bare file name; with a slash in it, it could lead out of the applications
    // folders searched below.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return {};
    // The user's folder is searched first, so a desktop file there takes precedence over a system
    // one with the same id.
    QStringList roots{dataHome()};
    roots += dataDirs();
    for (const QString& root : roots) {
        const QString dir = root + QStringLiteral("/applications/");
        QString candidate = dir + id;
        if (QFileInfo(candidate).isFile())
            return candidate;
        // "vendor-app.desktop" may stand for vendor/app.desktop.
        QString relative = id;
        // One dash at a time becomes a slash, from the left: "a-b-c.desktop" is tried as
        // a/b-c.desktop, then as a-b/c.desktop. An id that begins with a dash gets no nested
        // search.
        for (qsizetype dash = relative.indexOf(QLatin1Char('-')); dash > 0;
             dash = relative.indexOf(QLatin1Char('-'), dash + 1)) {
            QString nested = relative;
            nested[dash] = QLatin1Char('/');
            if (QFileInfo(dir + nested).isFile())
                return dir + nested;
        }
    }
    return {};
}

QString execOf(const QString& desktopFile) {
    return valueOf(groupLines(desktopFile, QStringLiteral("Desktop Entry")),
                   QStringLiteral("Exec"));
}

// The Exec value is split before the address is put in, so spaces or quotes in a local path cannot
// break it into several arguments.
QStringList commandFor(const QString& execValue, const QUrl& url) {
    QStringList result;
    bool placed = false;
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString local = url.isLocalFile() ? url.toLocalFile() : address;
    for (const QString& arg : splitExec(execValue)) {
        if (arg == QLatin1String("%u") || arg == QLatin1String("%U")) {
            result.append(address);
            placed = true;
            continue;
        }
        if (arg == QLatin1String("%f") || arg == QLatin1String("%F")) {
            result.append(local);
            placed = true;
            continue;
        }
        QString out;
        // Codes inside a longer argument are replaced in place: "--url=%u" stays one argument,
        // "%%" becomes "%", and a lone "%" at the end is kept.
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg[i] != QLatin1Char('%') || i + 1 >= arg.size()) {
                out += arg[i];
                continue;
            }
            const QChar code = arg[++i];
            if (code == QLatin1Char('%'))
                out += code;
            else if (code == QLatin1Char('u') || code == QLatin1Char('U'))
                out += address, placed = true;
            else if (code == QLatin1Char('f') || code == QLatin1Char('F'))
                out += local, placed = true;
            // Every other field code (%i, %c, %k, deprecated ones) is dropped.
        }
        // An argument that held nothing but a dropped code, such as "%i", disappears instead of
        // reaching the browser as an empty string.
        if (!out.isEmpty())
            result.append(out);
    }
    // Without this check a missing Exec value would leave the address alone in the list, and the
    // caller would take it for the program to start.
    if (result.isEmpty())
        return result;
    if (!placed)
        result.append(address);
    return result;
}

QStringList browserCommand(const QUrl& url) {
    const QStringList files = mimeappsFiles();
    QString id = defaultApplication(files, QStringLiteral("x-scheme-handler/https"));
    if (id.isEmpty())
        id = defaultApplication(files, QStringLiteral("x-scheme-handler/http"));
    if (id.isEmpty()) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
        if (!tool.isEmpty()) {
            QProcess process;
            process.start(tool, {QStringLiteral("get"), QStringLiteral("default-web-browser")});
            // The caller is blocked while the tool runs, for three seconds at most. The answer
            // counts only when the exit code is 0.
            if (process.waitForFinished(3000) && process.exitCode() == 0) {
                const QString answer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
                if (!isOwnEntry(answer))
                    id = answer;
            } else {
                // The process object goes out of scope just below, so a tool that still runs is
                // killed and given up to a second to end first.
                process.kill();
                process.waitForFinished(1000);
            }
        }
    }
    // An id that is still empty, because no source named a browser other than this program, gives
    // an empty path here and so an empty command.
    const QString file = desktopFilePath(id);
    if (file.isEmpty())
        return {};
    return commandFor(execOf(file), url);
}

} // namespace web_browser
