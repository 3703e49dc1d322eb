#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A file-name history of a dialog (Setting/Picture.ini, Setting/Text.ini): a plain text file of
// one name per line, oldest first, duplicates allowed, always read and written whole.
//
// The file is Windows-1251 with CR LF, like the program's other files. A name Windows-1251
// cannot hold (file names may be any Unicode text) would come back as '?' and never open again,
// so such a list is written as UTF-8 behind a byte-order mark, which reading recognises.
class HistoryFile {
public:
    explicit HistoryFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    struct Read {
        bool ok = false;
        QStringList names;
        QString error; // why it could not be read
    };
    Read read() const;
    // Replaces the file atomically; returns the error text, or an empty string.
    QString write(const QStringList& names) const;

    // The two directions of the file format, without the file.
    static QStringList decode(const QByteArray& bytes);
    static QByteArray encode(const QStringList& names);

private:
    QString m_path;
};
