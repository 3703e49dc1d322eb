#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file read front to back in pieces of a fixed size, so that a large file is never held whole.
// Open only regular files: anything else (a folder, a device, a pipe) is refused with a reason.
class FilePieces {
public:
    static constexpr qsizetype kPieceSize = qsizetype(4) << 20;

    explicit FilePieces(const QString& path, qsizetype pieceSize = kPieceSize);

    // False with error() set when the file cannot be read.
    bool open();
    qint64 size() const { return m_size; }
    // The next piece (empty at the end); false with error() set on a read failure.
    bool next(QByteArray& piece);
    bool atEnd() const;
    // Back to the start for another pass.
    bool rewind();
    QString error() const { return m_error; }

private:
    QFile m_file;
    qsizetype m_pieceSize;
    qint64 m_size = 0;
    QString m_error;
};
