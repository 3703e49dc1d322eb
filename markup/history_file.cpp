#include "markup/history_file.h"

#include "core/atomic_file.h"
#include "core/cp1251.h"
#include "core/file_read.h"
#include "core/unreadable_file.h"

#include <QFileInfo>

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

} // namespace

QStringList HistoryFile::decode(const QByteArray& bytes) {
    // fromUtf8 drops exactly one leading mark, ours; a second is a character of the first name.
    const QString text = bytes.startsWith(kBom) ? QString::fromUtf8(bytes) : cp1251::decode(bytes);
    QStringList names;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        names.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without its break still counts; a final break adds no name.
    if (start < size)
        names.append(text.mid(start));
    return names;
}

QByteArray HistoryFile::encode(const QStringList& names) {
    QString text;
    for (const QString& name : names)
        text += name + QLatin1String("\r\n");
    bool lossless = true;
    QByteArray bytes = cp1251::encode(text, &lossless);
    // A first name whose Windows-1251 bytes look like the mark goes the UTF-8 way too.
    if (lossless && !bytes.startsWith(kBom))
        return bytes;
    return QByteArray(kBom) + text.toUtf8();
}

HistoryFile::Read HistoryFile::read() const {
    Read r;
    FileRead file = readWholeFile(m_path);
    if (!file.ok) {
        if (QFileInfo(m_path).exists() || QFileInfo(m_path).isSymLink())
            r.error = file.error + keepUnreadableFile(m_path);
        else
            r.error = file.error;
        return r;
    }
    r.ok = true;
    r.names = decode(file.bytes);
    return r;
}

QString HistoryFile::write(const QStringList& names) const {
    return writeFileAtomically(m_path, encode(names));
}
