/*
 * Puts new bytes into a file either by renaming a finished temporary over it or by overwriting it
 * once a synced backup and record exist. saveFileKeepingIdentity follows links, asks saveMethodFor
 * which way applies, and hands over to replaceByRename or writeInPlace. Temporaries and copies
 * stay open under an flock while in use, which is how removeIfStale and scanRecords tell a live
 * save from a killed one. Recovery starts from the records: scanRecords tidies those whose target
 * hashes to its old or new bytes and returns the others for restoring or discarding. Inner helpers
 * pass errno values up, and the outer functions turn them into text.
 */
#include "core/file_save.h"

#include "core/error_text.h"
#include "core/file_read.h"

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

#include <QCryptographicHash>
#include <algorithm>
#include <dirent.h>
#include <optional>
#include <sys/file.h>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("FileSave", text);
}

// A used-up quota (EDQUOT) is worded like a full disk, since either way the bytes do not fit.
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
    // The bound ends a cycle: with a -> b -> a the loop stops after 40 hops, and the result is
    // then still a link.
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

// The effective group is compared first because getgroups need not list it.
bool inOurGroups(gid_t gid) {
    if (gid == getegid())
        return true;
    // With a size of 0 getgroups returns the count alone, which sizes the vector for the second
    // call.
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

// write may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the remaining
// 6. A signal (EINTR) repeats the call; any other failure ends it with part of the data possibly
// written.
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

// Reads from the descriptor's current offset to the end and leaves the offset there, so whoever
// writes to the same descriptor afterwards has to seek back first.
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

// Makes a rename or unlink in the folder durable: syncing a file covers its contents, not its
// directory entry.
bool syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

// Asks for 64 KiB more than the file itself: a copy of 100000 bytes needs over 165536 bytes free.
// f_bavail counts the blocks open to ordinary users, without the root reserve. A failed statvfs
// counts as no room.
bool hasRoomFor(const QString& folder, qint64 size) {
    struct statvfs fs;
    if (::statvfs(native(folder).constData(), &fs) != 0)
        return false;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize) > size + (1 << 16);
}

} // namespace

namespace {

SaveStepHook g_stepHook = nullptr;

void step(SaveStep s) {
    if (g_stepHook)
        g_stepHook(s);
}

const QByteArray kTempSuffix = ".tw-tmp";
const QByteArray kCopySuffix = ".tw-copy";
const QByteArray kRecordSuffix = ".tw-save";
const QByteArray kRecordHeader = "tagwrighter in-place save 1";

// "." + name + ".XXXXXX" + suffix must fit a file name (255 bytes), or a document whose name is
// near that length could never be saved.
QByteArray shortName(const QString& baseName) {
    // The limit is on encoded bytes, not characters: a Cyrillic letter takes two in UTF-8.
    QByteArray name = native(baseName);
    // Two dots, six random characters and the longest suffix (8 bytes) leave 239 bytes for the
    // name. A longer suffix has to be counted here too.
    constexpr qsizetype kRoom = 255 - 2 - 6 - 8;
    if (name.size() > kRoom)
        name.truncate(kRoom);
    return name;
}

// A file we created and hold: its lock tells other copies of the program it is in use.
struct HeldFile {
    QString path;
    // -1 means nothing is held. There is no destructor, so each path that ends a save has to call
    // close(), which also drops the lock; a second call does nothing.
    int fd = -1;
    void close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// Creates "folder/.NAME.XXXXXX<suffix>" locked; error set on failure.
HeldFile createLocked(const QString& folder, const QString& baseName, const QByteArray& suffix,
                      int& error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray pattern = native(folder) + "/." + shortName(baseName) + ".XXXXXX" + suffix;
        // The suffix length tells mkostemps where the six X's end. It fills them in within
        // pattern, which afterwards holds the real name.
        const int fd = ::mkostemps(pattern.data(), int(suffix.size()), O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            return {};
        }
        ::flock(fd, LOCK_EX);
        // A cleaner may have taken it for stale before the lock: then it is gone, make another.
        struct stat held, named;
        // Equal inode and device numbers mean the name still leads to the file we locked. An
        // unlinked file makes lstat fail, and a name taken over by another file gives different
        // numbers.
        if (::fstat(fd, &held) == 0 && ::lstat(pattern.constData(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            return {QFile::decodeName(pattern), fd};
        ::close(fd);
    }
    error = EEXIST;
    return {};
}

// The first failure is the one reported: a close error does not replace a sync error. With
// keepOpen the descriptor, and so the lock, outlives the call.
bool syncAndClose(HeldFile& file, int& error, bool keepOpen) {
    bool ok = true;
    if (::fsync(file.fd) != 0) {
        error = errno;
        ok = false;
    }
    if (!keepOpen) {
        if (::close(file.fd) != 0 && ok) {
            error = errno;
            ok = false;
        }
        file.fd = -1;
    }
    return ok;
}

// A new file in folder with bytes, synced and still locked (fd open); empty path on failure.
HeldFile writeNewFile(const QString& folder, const QString& baseName, const QByteArray& bytes,
                      mode_t mode, const QByteArray& suffix, int& error) {
    HeldFile file = createLocked(folder, baseName, suffix, error);
    if (file.fd < 0)
        return {};
    bool ok = writeAll(file.fd, bytes.constData(), bytes.size(), error);
    // mkostemps creates the file as 0600. fchmod sets the wanted mode exactly, as the umask does
    // not apply to it.
    if (ok && ::fchmod(file.fd, mode) != 0) {
        error = errno;
        ok = false;
    }
    ok = ok && syncAndClose(file, error, true);
    // A half-written file is unlinked before its lock is dropped, so nothing is left for a later
    // cleanup.
    if (!ok) {
        ::unlink(native(file.path).constData());
        file.close();
        return {};
    }
    return file;
}

// The exact length keeps documents apart: for a file "a" the temporary has 3 + 6 + 7 = 16 bytes,
// so ".a.txt.Ab3dE9.tw-tmp" with 20 is not taken for one of its own.
bool startsAndEnds(const QByteArray& name, const QByteArray& prefix, const QByteArray& suffix) {
    return name.size() == prefix.size() + 6 + suffix.size() && name.startsWith(prefix) &&
           name.endsWith(suffix);
}

// Removes the file when it is ours, regular and no process holds its lock.
bool removeIfStale(const QByteArray& path) {
    // O_NOFOLLOW refuses a link put under this name, and O_NONBLOCK keeps a FIFO from stalling the
    // open. The lock is held across the unlink, so a creator waiting in createLocked gets it after
    // the name has gone and tries again.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// Stale temporaries of baseName in folder (a killed save's), and copies that never got their
// record. Names of any other shape are never touched.
void removeStaleTemporaries(const QString& folder, const QString& baseName) {
    const QByteArray prefix = "." + shortName(baseName) + ".";
    const QByteArray where = native(folder);
    DIR* dir = ::opendir(where.constData());
    if (!dir)
        return;
    // Names are gathered first and removed after closedir, because deleting entries during readdir
    // can affect what it still returns.
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (startsAndEnds(name, prefix, kTempSuffix) || startsAndEnds(name, prefix, kCopySuffix))
            names.append(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : names) {
        if (name.endsWith(kCopySuffix)) {
            // ".a.txt.Ab3dE9.tw-copy" becomes ".a.txt.Ab3dE9.tw-save": copy and record share
            // everything but the suffix.
            QByteArray record = where + "/" + name;
            record.chop(kCopySuffix.size());
            record += kRecordSuffix;
            if (::access(record.constData(), F_OK) == 0)
                continue; // the copy of an interrupted save: offered, never removed here
        }
        removeIfStale(where + "/" + name);
    }
}

// umask can be read only by setting it, so it is set to 0 and put back at once. A umask of 022
// gives 0644.
mode_t newFileMode() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return mode_t(0666 & ~m);
}

// old is null for a file that does not exist yet; otherwise its mode, owner and group go to the
// new file. All of that is settled on the temporary before the rename, so a failure up to then
// leaves the target as it was.
QString replaceByRename(const QString& target, const QByteArray& bytes, const struct stat* old) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    removeStaleTemporaries(folder, info.fileName());
    int error = 0;
    const mode_t mode = old ? (old->st_mode & 07777) : newFileMode();
    // The temporary lies in the target's own folder because rename cannot cross file systems.
    HeldFile temp = writeNewFile(folder, info.fileName(), bytes, mode, kTempSuffix, error);
    if (temp.fd < 0)
        return errnoText(error);
    const QByteArray tempName = native(temp.path);
    if (old && (old->st_uid != geteuid() || old->st_gid != getegid())) {
        if (::fchown(temp.fd, old->st_uid, old->st_gid) != 0) {
            error = errno;
            ::unlink(tempName.constData());
            temp.close();
            return errnoText(error);
        }
        // chown may clear the set-id bits; put the mode back.
        ::fchmod(temp.fd, mode);
    }
    step(SaveStep::TemporaryWritten);
    if (::rename(tempName.constData(), native(target).constData()) != 0) {
        error = errno;
        ::unlink(tempName.constData());
        temp.close();
        return errnoText(error);
    }
    // The lock is kept until the rename is done; released earlier, another save's cleanup could
    // delete the temporary first.
    temp.close();
    syncFolder(folder);
    return QString();
}

// Writes bytes over the existing file at fd from the start and cuts it to their length.
bool overwrite(int fd, const QByteArray& bytes, int& error, bool steps) {
    // In writeInPlace readAll has left the offset at the end, so without this seek the new bytes
    // would be appended.
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        error = errno;
        return false;
    }
    // Written in two parts so that the MidWrite step falls between them; 5 bytes go as 2 and 3.
    const qsizetype half = bytes.size() / 2;
    if (!writeAll(fd, bytes.constData(), half, error))
        return false;
    if (steps)
        step(SaveStep::MidWrite);
    if (!writeAll(fd, bytes.constData() + half, bytes.size() - half, error))
        return false;
    if (steps)
        step(SaveStep::BeforeTruncate);
    // Cutting comes last: 6 new bytes over 10 old ones leave 4 old bytes at the end until this
    // call.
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

QByteArray hashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct Record {
    QString target;
    QString copy;
    QByteArray oldHash;
    QByteArray newHash;
};

// One field per line. Percent-encoding keeps a newline in a path from splitting its line. The copy
// is stored by file name alone, and decodeRecord looks for it in the record's own folder.
QByteArray encodeRecord(const Record& r) {
    return kRecordHeader + "\n" + r.target.toUtf8().toPercentEncoding() + "\n" +
           QFileInfo(r.copy).fileName().toUtf8().toPercentEncoding() + "\n" + r.oldHash + "\n" +
           r.newHash + "\n";
}

std::optional<Record> decodeRecord(const QString& recordPath, const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    // A complete record splits into six parts, the last one empty after the final newline; fewer
    // than five means fields are missing.
    if (lines.size() < 5 || lines[0] != kRecordHeader)
        return std::nullopt;
    const QString copyName = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[2]));
    // A slash would let the name lead out of the record's folder.
    if (copyName.isEmpty() || copyName.contains(u'/'))
        return std::nullopt;
    return Record{QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1])),
                  QFileInfo(recordPath).absoluteDir().filePath(copyName), lines[3], lines[4]};
}

// Expects a path ending in kCopySuffix; it cuts by length without checking.
QString recordPathFor(const QString& copy) {
    return copy.left(copy.size() - kCopySuffix.size()) + QString::fromLatin1(kRecordSuffix);
}

// Writes the record atomically beside the copy.
bool writeRecord(const Record& r, int& error) {
    const QFileInfo copy(r.copy);
    HeldFile temp = writeNewFile(copy.absolutePath(), copy.fileName(), encodeRecord(r), 0600,
                                 kTempSuffix, error);
    if (temp.fd < 0)
        return false;
    const bool ok =
        ::rename(native(temp.path).constData(), native(recordPathFor(r.copy)).constData()) == 0;
    if (!ok) {
        error = errno;
        ::unlink(native(temp.path).constData());
    }
    temp.close();
    syncFolder(copy.absolutePath());
    return ok;
}

void removeCopyAndRecord(const QString& copy, const QString& record) {
    // The record first: a copy without its record is a stale temporary, never offered.
    ::unlink(native(record).constData());
    ::unlink(native(copy).constData());
    syncFolder(QFileInfo(record).absolutePath());
}

// The old bytes are held in memory for the whole call: they fill the copy and also serve to roll
// back a failed write. target has its links resolved already, so O_NOFOLLOW fails on one that
// turns up since.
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
    // The safety copy and its record, complete and synced before the file is touched: in
    // backupFolder, where the next start looks, else beside the file.
    const QFileInfo info(target);
    HeldFile copy;
    bool noRoom = false;
    // Folders are tried in order until one takes both copy and record. An empty backupFolder is
    // skipped, and a failure in one folder moves on to the next; noRoom is remembered just to
    // choose the message.
    for (const QString& folder : {backupFolder, info.absolutePath()}) {
        if (folder.isEmpty() || !QDir().mkpath(folder) ||
            ::access(native(folder).constData(), W_OK) != 0)
            continue;
        if (!hasRoomFor(folder, old.size())) {
            noRoom = true;
            continue;
        }
        removeStaleTemporaries(folder, info.fileName());
        int ignored = 0;
        copy = writeNewFile(folder, info.fileName(), old, 0600, kCopySuffix, ignored);
        if (copy.fd < 0)
            continue;
        // The two hashes let a later scan recognise a file that was not touched yet or was already
        // finished.
        const Record record{target, copy.path, hashOf(old), hashOf(bytes)};
        if (writeRecord(record, ignored))
            break;
        ::unlink(native(copy.path).constData());
        copy.close();
    }
    if (copy.fd < 0) {
        ::close(fd);
        return noRoom ? tr("на диске нет места для копии прежнего содержимого")
                      : tr("нет папки, куда можно записать копию прежнего содержимого");
    }
    const QString record = recordPathFor(copy.path);
    step(SaveStep::CopyWritten);
    // Room for the new bytes first, without changing the file, so that a full disk stops the
    // save before the file changes.
    if (bytes.size() > old.size()) {
        // KEEP_SIZE reserves blocks while the file keeps its length. Errors other than those
        // tested below, such as a file system without fallocate, do not stop the save.
        int r = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size()));
        r = r == 0 ? 0 : errno;
        if (r == ENOSPC || r == EDQUOT || r == EFBIG) {
            ::close(fd);
            removeCopyAndRecord(copy.path, record);
            copy.close();
            return errnoText(r);
        }
    }
    if (!overwrite(fd, bytes, error, true)) {
        // Put the old bytes back (they fit: they were there).
        int ignored = 0;
        // The rollback passes false for steps, so the hook does not fire again. The text reports
        // the first error, not the rollback's. If the rollback fails too, copy and record stay for
        // scanRecords to find.
        const bool restored = overwrite(fd, old, ignored, false);
        ::close(fd);
        QString text = errnoText(error);
        if (restored)
            removeCopyAndRecord(copy.path, record);
        else
            text +=
                tr("; прежнее содержимое сохранено в %1").arg(QDir::toNativeSeparators(copy.path));
        copy.close();
        return text;
    }
    ::close(fd);
    step(SaveStep::Written);
    // The copy goes after overwrite has synced the new bytes, and its lock after that, so another
    // process scanning meanwhile takes the save for running.
    removeCopyAndRecord(copy.path, record);
    copy.close();
    return QString();
}

// The records in folder (with copies no running save holds), tidied when their file is whole.
QList<InterruptedSave> scanRecords(const QString& folder, const QString& onlyTarget) {
    QList<InterruptedSave> found;
    const QByteArray where = native(folder);
    DIR* dir = ::opendir(where.constData());
    if (!dir)
        return found;
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name.startsWith('.') && name.endsWith(kRecordSuffix))
            names.append(name);
    }
    ::closedir(dir);
    // readdir has no set order; sorting gives callers the same order for the same names.
    std::sort(names.begin(), names.end());
    for (const QByteArray& name : names) {
        const QString recordPath = QFile::decodeName(where + "/" + name);
        const FileRead read = readWholeFile(recordPath);
        if (!read.ok)
            continue;
        const std::optional<Record> r = decodeRecord(recordPath, read.bytes);
        if (!r || (!onlyTarget.isEmpty() && r->target != onlyTarget))
            continue;
        const int copyFd =
            ::open(native(r->copy).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // A missing copy makes its record useless. Other failures, such as denied access, may
        // pass, so the record is kept.
        if (copyFd < 0) {
            if (errno == ENOENT)
                ::unlink(native(recordPath).constData()); // nothing left to offer
            continue;
        }
        // A save holds its copy under an exclusive lock, so this shared one fails while it runs.
        // Two scans at once can both get a shared lock and do not take each other for a save.
        const bool running = ::flock(copyFd, LOCK_SH | LOCK_NB) != 0;
        ::close(copyFd);
        if (running)
            continue;
        const FileRead now = readWholeFile(r->target);
        if (now.ok) {
            const QByteArray hash = hashOf(now.bytes);
            // A save killed at CopyWritten matches oldHash, one killed at Written matches newHash;
            // in both cases the copy is no longer needed. A target that cannot be read is still
            // returned to the caller.
            if (hash == r->oldHash || hash == r->newHash) {
                removeCopyAndRecord(r->copy, recordPath);
                continue;
            }
        }
        found.append({r->target, r->copy, recordPath});
    }
    return found;
}

} // namespace

void setSaveStepHook(SaveStepHook hook) {
    g_stepHook = hook;
}

QList<InterruptedSave> interruptedSaves(const QString& folder) {
    return scanRecords(folder, QString());
}

QList<InterruptedSave> interruptedSavesOf(const QString& path, const QString& backupFolder) {
    // Records hold the resolved path, so a link has to be followed before comparing.
    const QString target = resolved(path);
    QList<InterruptedSave> found;
    if (!backupFolder.isEmpty())
        found = scanRecords(backupFolder, target);
    const QString beside = QFileInfo(target).absolutePath();
    // Skipped when both are the same folder, or its records would be listed twice.
    if (backupFolder.isEmpty() || QFileInfo(beside) != QFileInfo(backupFolder))
        found += scanRecords(beside, target);
    return found;
}

// The copy is read in full before the target is opened, so an unreadable copy leaves the target
// alone. Without O_CREAT a target deleted meanwhile is an error, not made anew.
QString restoreInterruptedSave(const InterruptedSave& save) {
    const FileRead copy = readWholeFile(save.copy);
    if (!copy.ok)
        return copy.error;
    const int fd = ::open(native(save.target).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errnoText(errno);
    int error = 0;
    const bool ok = overwrite(fd, copy.bytes, error, false);
    ::close(fd);
    if (!ok)
        return errnoText(error);
    removeCopyAndRecord(save.copy, save.record);
    return QString();
}

void discardInterruptedSave(const InterruptedSave& save) {
    removeCopyAndRecord(save.copy, save.record);
}

SaveMethod saveMethodFor(const QString& path) {

    const QString target = resolved(path);
    struct stat st;
    if (::stat(native(target).constData(), &st) != 0)
        return SaveMethod::Replace;
    // The mode bits are tested as well because access lets root write even a 0444 file.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 ||
        ::access(native(target).constData(), W_OK) != 0)
        return SaveMethod::Refuse;
    const QString folder = QFileInfo(target).absolutePath();
    const bool root = geteuid() == 0;
    // With two hard links a rename would leave the other name on the old bytes. Root may give a
    // new file any owner; others need to own the file and belong to its group.
    if (::access(native(folder).constData(), W_OK) != 0 || st.st_nlink > 1 ||
        (!root && (st.st_uid != geteuid() || !inOurGroups(st.st_gid))))
        return SaveMethod::InPlace;
    return SaveMethod::Replace;
}

QString replaceFileByRename(const QString& path, const QByteArray& bytes) {
    const QString target = resolved(path);
    struct stat st;
    const bool exists = ::stat(native(target).constData(), &st) == 0 && S_ISREG(st.st_mode);
    // The program's own file: its mode is kept, the owner is whoever runs the program.
    st.st_uid = ::geteuid();
    // With the process's own ids filled in, replaceByRename sees no difference and skips fchown.
    st.st_gid = ::getegid();
    return replaceByRename(target, bytes, exists ? &st : nullptr);
}

QString saveFileKeepingIdentity(const QString& path, const QByteArray& bytes,
                                const QString& backupFolder) {
    const QString target = resolved(path);
    struct stat st;
    if (::stat(native(target).constData(), &st) != 0) {
        // A missing file is created; any other failure, such as a folder that may not be searched,
        // ends the save.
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
