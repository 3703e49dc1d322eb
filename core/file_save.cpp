#include "core/file_save.h"

#include "core/error_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("FileSave", text);
}

QString errnoText(int error) {
    if (error == ENOSPC || error == EDQUOT)
        return tr("на диске нет места");
    return error_text::systemError(error);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The file a path names, symbolic links followed (a dangling link names its target-to-be).
QString resolved(const QString& path) {
    QString p = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(p);
        if (!info.isSymLink())
            return p;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            return p;
        p = target;
    }
    return p;
}

bool inOurGroups(gid_t gid) {
    if (gid == getegid())
        return true;
    const int n = getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    const int got = getgroups(n, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[size_t(i)] == gid)
            return true;
    }
    return false;
}

bool writeAll(int fd, const char* data, qsizetype size, int& error) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool readAll(int fd, QByteArray& out, int& error) {
    out.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buffer, n);
    }
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

bool hasRoomFor(const QString& folder, qint64 size) {
    struct statvfs fs;
    if (::statvfs(native(folder).constData(), &fs) != 0)
        return false;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize) > size + (1 << 16);
}

// A new file in folder with bytes, synced; its path, or empty (error set).
QString writeNewFile(const QString& folder, const QString& baseName, const QByteArray& bytes,
                     mode_t mode, int& error) {
    // "." + name + ".XXXXXX" must itself fit a file name (255 bytes), or a document whose name
    // is near that length could never be saved.
    QByteArray name = native(baseName);
    if (name.size() > 255 - 8)
        name = "tagwrighter";
    QByteArray pattern = native(folder) + "/." + name + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return QString();
    }
    bool ok = writeAll(fd, bytes.constData(), bytes.size(), error);
    if (ok && ::fchmod(fd, mode) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(pattern.constData());
        return QString();
    }
    return QFile::decodeName(pattern);
}

QString replaceByRename(const QString& target, const QByteArray& bytes, const struct stat* old) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    int error = 0;
    const mode_t mode = old ? (old->st_mode & 07777) : mode_t(0666 & ~[] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }());
    const QString temp = writeNewFile(folder, info.fileName(), bytes, mode, error);
    if (temp.isEmpty())
        return errnoText(error);
    if (old && (old->st_uid != geteuid() || old->st_gid != getegid())) {
        if (::chown(native(temp).constData(), old->st_uid, old->st_gid) != 0) {
            error = errno;
            ::unlink(native(temp).constData());
            return errnoText(error);
        }
        // chown may clear the set-id bits; put the mode back.
        ::chmod(native(temp).constData(), mode);
    }
    if (::rename(native(temp).constData(), native(target).constData()) != 0) {
        error = errno;
        ::unlink(native(temp).constData());
        return errnoText(error);
    }
    syncFolder(folder);
    return QString();
}

// Writes bytes over the existing file at fd from the start and cuts it to their length.
bool overwrite(int fd, const QByteArray& bytes, int& error) {
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        error = errno;
        return false;
    }
    if (!writeAll(fd, bytes.constData(), bytes.size(), error))
        return false;
    if (::ftruncate(fd, off_t(bytes.size())) != 0) {
        error = errno;
        return false;
    }
    if (::fsync(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

QString writeInPlace(const QString& target, const QByteArray& bytes, const QString& backupFolder) {
    const int fd = ::open(native(target).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errnoText(errno);
    int error = 0;
    QByteArray old;
    if (!readAll(fd, old, error)) {
        ::close(fd);
        return errnoText(error);
    }
    // Room for the new bytes first, so that a full disk stops the save before the file changes.
    if (bytes.size() > old.size()) {
        const int r = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (r == ENOSPC || r == EDQUOT || r == EFBIG) {
            ::close(fd);
            return errnoText(r);
        }
    }
    // The safety copy: beside the file when its folder is writable, else in backupFolder.
    const QFileInfo info(target);
    QString backup;
    for (const QString& folder : {info.absolutePath(), backupFolder}) {
        if (folder.isEmpty() || ::access(native(folder).constData(), W_OK) != 0 ||
            !hasRoomFor(folder, old.size()))
            continue;
        int ignored = 0;
        backup =
            writeNewFile(folder, info.fileName() + QStringLiteral(".backup"), old, 0600, ignored);
        if (!backup.isEmpty())
            break;
    }
    if (!overwrite(fd, bytes, error)) {
        // Put the old bytes back (they fit: they were there).
        int ignored = 0;
        const bool restored = overwrite(fd, old, ignored);
        ::close(fd);
        if (restored && !backup.isEmpty())
            ::unlink(native(backup).constData());
        QString text = errnoText(error);
        if (!restored && !backup.isEmpty())
            text += tr("; прежнее содержимое сохранено в %1").arg(QDir::toNativeSeparators(backup));
        return text;
    }
    ::close(fd);
    if (!backup.isEmpty())
        ::unlink(native(backup).constData());
    return QString();
}

} // namespace

SaveMethod saveMethodFor(const QString& path) {
    const QString target = resolved(path);
    struct stat st;
    if (::stat(native(target).constData(), &st) != 0)
        return SaveMethod::Replace;
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 ||
        ::access(native(target).constData(), W_OK) != 0)
        return SaveMethod::Refuse;
    const QString folder = QFileInfo(target).absolutePath();
    const bool root = geteuid() == 0;
    if (::access(native(folder).constData(), W_OK) != 0 || st.st_nlink > 1 ||
        (!root && (st.st_uid != geteuid() || !inOurGroups(st.st_gid))))
        return SaveMethod::InPlace;
    return SaveMethod::Replace;
}

QString saveFileKeepingIdentity(const QString& path, const QByteArray& bytes,
                                const QString& backupFolder) {
    const QString target = resolved(path);
    struct stat st;
    if (::stat(native(target).constData(), &st) != 0) {
        if (errno != ENOENT)
            return errnoText(errno);
        return replaceByRename(target, bytes, nullptr);
    }
    if (!S_ISREG(st.st_mode))
        return tr("это не обычный файл");
    switch (saveMethodFor(path)) {
    case SaveMethod::Refuse:
        return errnoText(EACCES);
    case SaveMethod::InPlace:
        return writeInPlace(target, bytes, backupFolder);
    case SaveMethod::Replace:
        break;
    }
    return replaceByRename(target, bytes, &st);
}
