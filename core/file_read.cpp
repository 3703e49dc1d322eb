#include "core/file_read.h"

#include "core/error_text.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileRead readWholeFile(const QString& path) {
    FileRead r;
    // Only regular files: opening a FIFO or a device would block or never end. O_NONBLOCK
    // keeps the open itself from waiting for a FIFO's writer; fstat then decides.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.error = error_text::systemError(errno);
        return r;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = QCoreApplication::translate("FileRead", "это не обычный файл");
        return r;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.error = error_text::readable(f.errorString());
        return r;
    }
    r.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.error = error_text::readable(f.errorString());
        r.bytes.clear();
        return r;
    }
    r.ok = true;
    return r;
}
