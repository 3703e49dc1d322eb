#include "core/file_pieces.h"

#include <QCoreApplication>
#include <QFileInfo>

FilePieces::FilePieces(const QString& path, qsizetype pieceSize)
    : m_file(path), m_pieceSize(std::max<qsizetype>(pieceSize, 1)) {}

bool FilePieces::open() {
    const QFileInfo info(m_file.fileName());
    if (info.exists() && !info.isFile()) {
        m_error = QCoreApplication::translate("FilePieces", "это не обычный файл");
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    m_size = m_file.size();
    return true;
}

bool FilePieces::next(QByteArray& piece) {
    piece.resize(m_pieceSize);
    const qint64 got = m_file.read(piece.data(), m_pieceSize);
    if (got < 0) {
        m_error = m_file.errorString();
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
    m_error = m_file.errorString();
    return false;
}
