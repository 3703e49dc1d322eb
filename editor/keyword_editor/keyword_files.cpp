/*
 * Turns the keyword editor's text files into lines and tree nodes and back, and builds their paths
 * from a scheme name and a caption. Reading starts in readTextFile, which decodes the bytes;
 * parseTree or wordBoxText then splits the text through splitLines. Saving goes from wordLines to
 * wordFileBytes. The functions hold no state between calls.
 */
#include "editor/keyword_editor/keyword_files.h"

#include "core/cp1251.h"
#include "core/file_read.h"
#include "core/unreadable_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace keyword_files {

namespace {

QStringList splitLines(const QString& text) {
    QString t = text;
    // CR LF must go first: replacing lone CRs before it would make two breaks of each pair and so
    // add an empty line after every line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty())
        return {};
    // Just one final break is dropped: "a\n\n" gives "a" and an empty line, and "\n" alone gives
    // one empty line.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

} // namespace

TreeParse parseTree(const QString& text) {
    TreeParse parse;
    int previous = -1;
    for (const QString& line : splitLines(text)) {
        int depth = 0;
        while (depth < line.size() &&
               (line[depth] == QLatin1Char(' ') || line[depth] == QLatin1Char('\t')))
            ++depth;
        const QString caption = line.mid(depth);
        if (caption.trimmed().isEmpty())
            continue;
        // After depth 1, depth 2 passes and depth 3 stops the parse; a step back may be of any
        // size. Blank lines were skipped above, so their indentation counts for nothing here.
        if (depth > previous + 1) {
            parse.levelError = invalidLevelMessage(depth, caption);
            break;
        }
        parse.nodes.append({depth, caption});
        previous = depth;
    }
    return parse;
}

QString invalidLevelMessage(int depth, const QString& caption) {
    // The caption goes in last, so a "%1" inside it is not taken for a place marker.
    return QCoreApplication::translate("TTEGEdit", "Invalid level (%1) for item \"%2\"")
        .arg(depth)
        .arg(caption);
}

bool isFileNamePart(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QString treeFileName(const QString& settingFolder, const QString& scheme) {
    return settingFolder + QLatin1Char('/') + scheme + QLatin1String(".dat");
}

QString wordFileName(const QString& settingFolder, const QString& scheme, const QString& caption) {
    return settingFolder + QLatin1Char('/') + scheme + QLatin1Char('/') + caption +
           QLatin1String(".ini");
}

bool isProgramFile(const QString& settingFolder, const QString& path) {
    // The other windows' own files in Setting/: histories and the CSS wizard's pair.
    static const char* const owned[] = {"Picture.ini", "Text.ini", "CreateCSS/style.css",
                                        "CreateCSS/show.html"};
    const QString clean = QDir::cleanPath(path);
    for (const char* name : owned) {
        // Both sides are cleaned and case is ignored, so "TEXT.INI" or "./Text.ini" in the Setting
        // folder counts as "Text.ini".
        if (clean.compare(QDir::cleanPath(settingFolder + QLatin1Char('/') + QLatin1String(name)),
                          Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString treeFilePath(const QString& settingFolder, const QString& scheme) {
    if (!isFileNamePart(scheme))
        return QString();
    const QString path = treeFileName(settingFolder, scheme);
    return isProgramFile(settingFolder, path) ? QString() : path;
}

QString wordFilePath(const QString& settingFolder, const QString& scheme, const QString& caption) {
    if (!isFileNamePart(scheme) || !isFileNamePart(caption))
        return QString();
    const QString path = wordFileName(settingFolder, scheme, caption);
    return isProgramFile(settingFolder, path) ? QString() : path;
}

TextRead readTextFile(const QString& path) {
    const FileRead file = readWholeFile(path);
    TextRead r;
    r.ok = file.ok;
    r.error = file.error;
    if (!r.ok)
        r.error += keepUnreadableFile(path);
    if (r.ok)
        r.text = cp1251::decode(file.bytes);
    return r;
}

QStringList wordLines(const QString& boxText) {
    return splitLines(boxText);
}

// The lines "a" and "b" become "a\r\nb\r\n", and an empty list becomes an empty file. splitLines
// drops the final break again on reading, so saving and loading adds no line.
QByteArray wordFileBytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    // A character outside the code page is kept as its character reference, not lost.
    return cp1251::encode(cp1251::toCharacterReferences(text));
}

QString wordBoxText(const QString& fileText) {
    return splitLines(fileText).join(QLatin1Char('\n'));
}

} // namespace keyword_files
