#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The keyword editor's files below the program's Setting folder:
//   tree file  Setting/<scheme>.dat            word groups, one per line, indented by depth
//   word file  Setting/<scheme>/<caption>.ini  one word per line
// Both are Windows-1251 text with CR LF line ends.
namespace keyword_files {

struct TreeNode {
    int depth = 0; // the number of leading spaces and tabs
    QString caption;
    bool operator==(const TreeNode&) const = default;
};

struct TreeParse {
    QList<TreeNode> nodes; // those read before a level error too
    QString levelError;    // empty when every line was read
};

// One node per non-blank line. A line more than one level deeper than the one before it (the
// first line counts from level -1) stops the parse with the message for that line.
TreeParse parseTree(const QString& text);
QString invalidLevelMessage(int depth, const QString& caption);

// A scheme name or node caption that can name a file inside its folder: not empty, no folder
// separator ("/" or "\"), no NUL, and not "." or "..".
bool isFileNamePart(const QString& name);
// Whether a path is one of the files other windows keep in the Setting folder.
bool isProgramFile(const QString& settingFolder, const QString& path);

// The files, or an empty string when a name part is not allowed or the file is another
// window's own.
QString treeFilePath(const QString& settingFolder, const QString& scheme);
QString wordFilePath(const QString& settingFolder, const QString& scheme, const QString& caption);
// The file the name parts point at, allowed or not, for messages.
QString treeFileName(const QString& settingFolder, const QString& scheme);
QString wordFileName(const QString& settingFolder, const QString& scheme, const QString& caption);

struct TextRead {
    bool ok = false;
    QString text; // decoded, line breaks as in the file
    QString error;
};
TextRead readTextFile(const QString& path);

// The lines of a word group as the text box holds them ("\n" between lines; a final line break
// ends the last line and adds none) and as the file holds them (CR LF after every line).
QStringList wordLines(const QString& boxText);
QByteArray wordFileBytes(const QStringList& lines);
// The file's text for the text box: lines joined by "\n".
QString wordBoxText(const QString& fileText);

} // namespace keyword_files
