/*
 * Reads a regular file front to back in bounded pieces. open() has to succeed first; next() is
 * then called until atEnd() holds, and rewind() starts another pass over the same descriptor. The
 * calls that can fail return false and leave their reason in m_error.
 */
#include "core/file_pieces.h"

#include "core/error_text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A piece size of zero or less becomes 1, so a read asks for at least one byte.
FilePieces::FilePieces(const QString& path, qsizetype pieceSize)
    : m_file(path), m_pieceSize(std::max<qsizetype>(pieceSize, 1)) {}

bool FilePieces::open() {
    // Only regular files, as readWholeFile: O_NONBLOCK keeps the open itself from waiting for a
    // FIFO's writer; fstat then decides.
    const int fd =
        ::open(QFile::encodeName(m_file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = error_text::systemError(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_error = QCoreApplication::translate("FileRead", "это не обычный файл");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success m_file owns the descriptor and closes it; on failure it is still ours to close.
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_error = error_text::readable(m_file.errorString());
        return false;
    }
    m_size = m_file.size();
    return true;
}

bool FilePieces::next(QByteArray& piece) {
    // Sized in full for the read, then cut to what came: 5 MiB in 4 MiB pieces gives 4, then 1.
    piece.resize(m_pieceSize);
    const qint64 got = m_file.read(piece.data(), m_pieceSize);
    if (got < 0) {
        m_error = error_text::readable(m_file.errorString());
        piece.clear();
        return false;
    }
    piece.truncate(got);
    return true;
}

bool FilePieces::atEnd() const {
    return m_file.atEnd();
}

bool FilePieces::rewind() {
    if (m_file.seek(0))
        return true;
    m_error = error_text::readable(m_file.errorString());
    return false;
}
