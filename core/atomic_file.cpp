#include "core/atomic_file.h"

#include "core/error_text.h"

#include <QSaveFile>

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile::commit() (Qt 6.4) ignores a failed flush of its own write buffer and commits the
    // truncated file (seen with EFBIG), so flush and check before committing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        QString error = error_text::readable(file.errorString());
        file.cancelWriting();
        return error.isEmpty() ? QStringLiteral("write failed") : error;
    }
    return QString();
}
