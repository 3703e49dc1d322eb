/*
 * Keeps the recent paths in memory and mirrors them to one file. Every change edits the list first
 * and then rewrites the whole file through write(), so a failed write leaves the new order in
 * memory only. Errors are returned as text, and reporting them is left to the caller.
 */
#include "documents/journal.h"

#include "core/atomic_file.h"
#include "core/cp1251.h"
#include "core/file_read.h"
#include "core/stored_text.h"
#include "core/unreadable_file.h"

#include <QFile>
#include <QFileInfo>

Journal::Journal(QString filePath) : m_path(std::move(filePath)) {}

QString Journal::reload() {
    m_entries.clear();
    // exists() follows links and is false for a broken one; the second test sends that case on to
    // the read, so that it isn't taken for an absent file.
    if (!QFileInfo(m_path).exists() && !QFileInfo(m_path).isSymLink())
        return QString();
    const FileRead read = readWholeFile(m_path);
    if (!read.ok)
        return read.error + keepUnreadableFile(m_path);
    m_entries = decode(read.bytes);
    return QString();
}

QString Journal::add(const QString& path) {
    m_entries.prepend(path);
    return write();
}

QString Journal::moveToTop(int index) {
    // Index 0 or one outside the list leaves the order as it is, but the file is still written.
    if (index > 0 && index < m_entries.size())
        m_entries.move(index, 0);
    return write();
}

QString Journal::clear() {
    QFile::remove(m_path);
    m_entries.clear();
    return write();
}

QString Journal::write() const {
    return writeFileAtomically(m_path, encode(m_entries));
}

QByteArray Journal::encode(const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries) {
        bytes += cp1251::encode(stored_text::encode(entry));
        bytes += "\r\n";
    }
    return bytes;
}

QStringList Journal::decode(const QByteArray& bytes) {
    QString text = cp1251::decode(bytes);
    // CR LF must be replaced first: otherwise its CR would become a second line break and add an
    // empty entry.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting an empty string would give one empty entry instead of none.
    if (text.isEmpty())
        return {};
    // Only the last line's own end is dropped: "a\nb\n" gives two entries, while "a\n\n" gives "a"
    // and an empty one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList entries = text.split(QLatin1Char('\n'));
    for (QString& entry : entries)
        entry = stored_text::decode(entry);
    return entries;
}
