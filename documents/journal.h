#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The journal of recent documents, newest first, kept in History.dat: one path a line,
// Windows-1251, CR LF after every line, an empty file for an empty journal. No length limit and
// no de-duplication. Changes act on the list in memory and then write the whole list, so what
// another running copy wrote since the last reload is overwritten.
class Journal {
public:
    explicit Journal(QString filePath);

    const QString& filePath() const { return m_path; }
    const QStringList& entries() const { return m_entries; }

    // Replaces the list by the file's lines (split at CR LF, CR or LF); a missing or unreadable
    // file is an empty journal. Returns why an existing file could not be read (it is then kept
    // aside before the next write, see keepUnreadableFile), or an empty string.
    QString reload();
    // Each returns the write error, or an empty string when the file was written.
    QString add(const QString& path); // insert before the first entry
    QString moveToTop(int index);     // 0-based; the entries above move down by one
    QString clear();                  // delete the file, then write it empty
    QString write() const;

    // The journal file's bytes for a list of paths.
    static QByteArray encode(const QStringList& entries);
    static QStringList decode(const QByteArray& bytes);

private:
    QString m_path;
    QStringList m_entries;
};
