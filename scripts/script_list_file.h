#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One entry of the script collection; the entries form a forest in display order.
struct ScriptEntry {
    QString name;
    QList<ScriptEntry> children;

    friend bool operator==(const ScriptEntry& a, const ScriptEntry& b) {
        return a.name == b.name && a.children == b.children;
    }
};

struct ScriptListReadResult {
    QList<ScriptEntry> entries;
    QString error; // empty when the file was read

    bool ok() const { return error.isEmpty(); }
};

// Reads the collection file (Windows-1251 lines ending in CR LF, a lone CR or a lone LF; each
// leading TAB or space is one nesting level). A line more than one level deeper than the entry
// before it fails the whole read with "Invalid level (N) for item "name"" and no entries: what
// was read before the bad line is discarded, so a caller that replaces its list only on success
// never shows a half-read file.
ScriptListReadResult readScriptList(QByteArrayView bytes);

// Depth first, one TAB per level, the name, CR LF; no entries give zero bytes. Names are
// Windows-1251 ('?' for what it cannot hold); a CR or LF inside a name is written as a space.
QByteArray writeScriptList(const QList<ScriptEntry>& entries);
