#include "scripts/script_list_file.h"

#include "core/cp1251.h"

#include <algorithm>
#include <climits>

namespace {

void writeEntries(const QList<ScriptEntry>& entries, int depth, QByteArray& out) {
    for (const ScriptEntry& e : entries) {
        out.append(depth, '\t');
        QByteArray name = cp1251::encode(e.name);
        // A line break inside a name would split it into two entries on the next read.
        name.replace('\r', ' ').replace('\n', ' ');
        out += name;
        out += "\r\n";
        writeEntries(e.children, depth + 1, out);
    }
}

} // namespace

ScriptListReadResult readScriptList(QByteArrayView bytes) {
    const QString text = cp1251::decode(bytes);
    ScriptListReadResult result;
    // path[d] is the list holding the latest entry at depth d. Only the deepest list grows while
    // deeper pointers are in use, so none of them dangles.
    QList<QList<ScriptEntry>*> path{&result.entries};
    bool first = true;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    // A line break ends a line; it does not start one, so a final break adds no empty entry.
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        qsizetype start = pos;
        while (start < end && (text[start] == u'\t' || text[start] == u' '))
            ++start;
        const QString name = text.sliced(start, end - start);
        // The first entry is top level however it is indented; later levels compare with the
        // depth of the entry before them. An empty line is level 0: a top-level entry named "".
        const int level = first ? 0 : int(std::min<qsizetype>(start - pos, INT_MAX));
        const int previous = int(path.size()) - 1;
        if (level > previous + 1) {
            result.entries.clear();
            result.error = QStringLiteral("Invalid level (%1) for item \"%2\"")
                               .arg(QString::number(level), name);
            return result;
        }
        if (level == previous + 1)
            path.append(&path.last()->last().children);
        else
            path.resize(level + 1);
        path.last()->append(ScriptEntry{name, {}});
        first = false;

        pos = end;
        if (pos < n && text[pos] == u'\r')
            ++pos;
        if (pos < n && text[pos] == u'\n')
            ++pos; // the LF of CR LF, or a lone LF
    }
    return result;
}

QByteArray writeScriptList(const QList<ScriptEntry>& entries) {
    QByteArray out;
    writeEntries(entries, 0, out);
    return out;
}
