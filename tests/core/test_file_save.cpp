// Saving a user's file keeps it the same file; reading takes regular files only.
#include "core/file_read.h"
#include "core/file_save.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user who receives files in the tests that run as root. The number serves as both user and
// group id.
constexpr uid_t kNobody = 65534;

// The marker text keeps a file that cannot be opened from passing for an empty one in a
// comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed check here returns only from this helper: the test is marked as failed, but the calling
// slot goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Uses lstat(), so a symbolic link is described itself and not its target. The result of the call
// is not checked: a missing path yields the zeroed structure.
struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Runs the save in a child process with another user's rights (root only).
QString saveAsUser(uid_t uid, const QString& path, const QByteArray& bytes,
                   const QString& backupFolder = QString()) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, because after setuid() the process has lost the right to
        // change it. Exit code 3 tells a failed switch from a failed save, which exits with 1.
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(3);
        // Runs in the child, so the error text cannot be returned to the test; it is printed as a
        // warning and only the exit code crosses over.
        const QString error = saveFileKeepingIdentity(path, bytes, backupFolder);
        if (!error.isEmpty())
            qWarning("as user %u: %s", unsigned(uid), qPrintable(error));
        ::_exit(error.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The number in the text is the raw wait status, not the exit code: on Linux a child that
    // exits with 1 is reported as 256, and one that exits with 3 as 768.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0
               ? QString()
               : QStringLiteral("child status %1").arg(status);
}

} // namespace

// Each test prepares a file of a certain kind, saves over it and then compares what makes it the
// same file: content, mode, owner, inode, links. An empty string from the save means success. The
// folder is shared by all tests, so those that count its entries rely on earlier ones having
// removed their files.
class TestFileSave : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void newFileIsCreated() {
        QVERIFY(saveFileKeepingIdentity(path("new.html"), "abc").isEmpty());
        QCOMPARE(readAll(path("new.html")), QByteArray("abc"));
        // No temporary file left behind.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Removed so that the next test, which expects exactly one file in the shared folder,
        // starts from an empty one.
        QFile::remove(path("new.html"));
    }

    void nameAtTheLengthLimitIsSaved() {
        // 255 bytes: the longest name the file system takes; the temporary name must not be longer.
        const QString name = QString(250, QLatin1Char('n')) + QStringLiteral(".html");
        writeAll(path(name), "old");
        QVERIFY(saveFileKeepingIdentity(path(name), "new").isEmpty());
        QCOMPARE(readAll(path(name)), QByteArray("new"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QFile::remove(path(name));
    }

    void modeIsKept() {
        writeAll(path("m.html"), "old");
        ::chmod(QFile::encodeName(path("m.html")).constData(), 0640);
        QVERIFY(saveFileKeepingIdentity(path("m.html"), "new").isEmpty());
        QCOMPARE(readAll(path("m.html")), QByteArray("new"));
        // The mask drops the file type bits of st_mode and leaves the permissions. 0640 is not
        // what a new file gets under the common umask 022 (0644), so a replacement that forgot the
        // mode would show.
        QCOMPARE(statOf(path("m.html")).st_mode & 07777, mode_t(0640));
    }

    void hardLinksKeepSharing() {
        writeAll(path("a.html"), "old text");
        QCOMPARE(::link(QFile::encodeName(path("a.html")).constData(),
                        QFile::encodeName(path("b.html")).constData()),
                 0);
        const ino_t inode = statOf(path("a.html")).st_ino;
        // Renaming a new file over a.html would leave b.html with the old text, so a file with
        // several links has to be rewritten through its existing inode.
        QCOMPARE(saveMethodFor(path("a.html")), SaveMethod::InPlace);
        QVERIFY(saveFileKeepingIdentity(path("a.html"), "new").isEmpty());
        QCOMPARE(readAll(path("b.html")), QByteArray("new"));
        // The same inode and a link count of 2 show that both names still lead to one file, beyond
        // merely having equal bytes.
        QCOMPARE(statOf(path("a.html")).st_ino, inode);
        QCOMPARE(statOf(path("a.html")).st_nlink, nlink_t(2));
        // The safety copy is gone after success.
        QCOMPARE(QDir(m_dir.path()).entryList({"*.backup*"}, QDir::Files | QDir::Hidden).size(), 0);
    }

    void readOnlyFileIsRefused() {
        writeAll(path("ro.html"), "keep");
        ::chmod(QFile::encodeName(path("ro.html")).constData(), 0444);
        // The folder is writable, so replacing the file by a rename would succeed, and root may
        // write to it regardless of mode. The refusal therefore has to come from the file's own
        // read-only mode.
        QVERIFY(!saveFileKeepingIdentity(path("ro.html"), "new").isEmpty());
        QCOMPARE(readAll(path("ro.html")), QByteArray("keep"));
        QCOMPARE(statOf(path("ro.html")).st_mode & 07777, mode_t(0444));
    }

    void symlinkIsWrittenThrough() {
        writeAll(path("target.html"), "old");
        QVERIFY(QFile::link(path("target.html"), path("link.html")));
        QVERIFY(saveFileKeepingIdentity(path("link.html"), "new").isEmpty());
        // A rename onto the link's own path would have turned it into a regular file and left the
        // target old; both halves are checked.
        QVERIFY(QFileInfo(path("link.html")).isSymLink());
        QCOMPARE(readAll(path("target.html")), QByteArray("new"));
    }

    void otherOwnerIsKept() {
        if (::geteuid() != 0)
            QSKIP("needs root to give the file to another user");
        writeAll(path("theirs.html"), "old");
        // Ownership goes over before the mode is set. Root then saves a file that is not its own,
        // where a plain replacement would end up owned by root.
        QCOMPARE(::chown(QFile::encodeName(path("theirs.html")).constData(), kNobody, kNobody), 0);
        ::chmod(QFile::encodeName(path("theirs.html")).constData(), 0664);
        QVERIFY(saveFileKeepingIdentity(path("theirs.html"), "new").isEmpty());
        const struct stat st = statOf(path("theirs.html"));
        QCOMPARE(st.st_uid, kNobody);
        QCOMPARE(st.st_gid, gid_t(kNobody));
        QCOMPARE(st.st_mode & 07777, mode_t(0664));
        QCOMPARE(readAll(path("theirs.html")), QByteArray("new"));
    }

    // A writable file in a folder the user may not write: saved in place, owner and inode kept.
    void readOnlyFolderWritesInPlace() {
        const bool root = ::geteuid() == 0;
        // The other user must reach the folder: /tmp may be closed to them.
        QTemporaryDir parent(root ? QStringLiteral("/var/tmp/tw-save-XXXXXX") : QString());
        if (root && !parent.isValid())
            QSKIP("no folder the other user can reach");
        const QString folder = parent.filePath("locked");
        QVERIFY(QDir().mkdir(folder));
        const QString file = folder + "/page.html";
        // Longer than "new" on purpose: an in-place write that did not cut the file would leave 30
        // of these 33 bytes behind the new 3.
        writeAll(file, "old text, longer than the new one");
        // Two ways to the same situation. Mode bits do not hold root back, so as root the save
        // runs as another user in a folder that user does not own; otherwise the folder is simply
        // made read-only.
        if (root) {
            // The folder stays root's; the file is the other user's, who saves it.
            ::chmod(QFile::encodeName(parent.path()).constData(), 0755);
            QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNobody), 0);
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        } else {
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        }
        // The safety copy goes to the program's folder for copies: the file's own is closed.
        const QString copies = parent.filePath("copies");
        QVERIFY(QDir().mkdir(copies));
        ::chmod(QFile::encodeName(copies).constData(), 0777);
        // Taken after the changes of owner and mode, so any later difference comes from the save.
        const struct stat before = statOf(file);
        const QString error = root ? saveAsUser(kNobody, file, "new", copies)
                                   : saveFileKeepingIdentity(file, "new", copies);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        // Checked only after the folder is writable again: a failing check leaves the test at
        // once, and the temporary folder could then not be cleaned up.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const struct stat after = statOf(file);
        QCOMPARE(readAll(file), QByteArray("new"));
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(QDir(copies).entryList(QDir::Files | QDir::Hidden).size(), 0);
        // Without anywhere to put the copy, the file is not touched.
        ::chmod(QFile::encodeName(folder).constData(), root ? 0755 : 0555);
        // No folder for copies is passed this time and the file's own is closed, so the save must
        // give up before it writes: the content stays "new".
        const QString refused =
            root ? saveAsUser(kNobody, file, "newer") : saveFileKeepingIdentity(file, "newer");
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(!refused.isEmpty());
        QCOMPARE(readAll(file), QByteArray("new"));
    }

    // A full disk is said as such and leaves the old bytes.
    void fullDiskIsReported() {
        if (::geteuid() != 0)
            QSKIP("needs root to mount a small file system");
        QTemporaryDir mountPoint;
        const QByteArray where = QFile::encodeName(mountPoint.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a tmpfs here");
        const QString file = mountPoint.filePath("page.html");
        // 20000 bytes fit into the 64 KiB file system, while the 200000 of each save below cannot.
        writeAll(file, QByteArray(20000, 'a'));
        const QString error = saveFileKeepingIdentity(file, QByteArray(200000, 'b'));
        // Through a hard link as well (written in place).
        const QString linked = mountPoint.filePath("other.html");
        ::link(QFile::encodeName(file).constData(), QFile::encodeName(linked).constData());
        const QString inPlaceError = saveFileKeepingIdentity(file, QByteArray(200000, 'c'));
        // Read before unmounting, since the file disappears with the file system. The checks come
        // after it, so that a failure does not leave the mount behind.
        const QByteArray left = readAll(file);
        ::umount(where.constData());
        QVERIFY2(error.contains(QStringLiteral("на диске нет места")), qPrintable(error));
        QVERIFY2(inPlaceError.contains(QStringLiteral("на диске нет места")),
                 qPrintable(inPlaceError));
        // One check covers both attempts: neither the replacement nor the in-place write may have
        // changed the old content.
        QCOMPARE(left, QByteArray(20000, 'a'));
    }

    void nonRegularFilesAreNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("folder") << "folder";
    }
    // Each kind would trap a careless reader: opening a pipe without a writer blocks, /dev/zero
    // never ends, and a folder has no bytes to give.
    void nonRegularFilesAreNotRead() {
        QFETCH(QString, kind);
        QString target;
        if (kind == "fifo") {
            target = path("pipe");
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == "device") {
            target = QStringLiteral("/dev/zero");
        } else {
            target = m_dir.path();
        }
        QElapsedTimer clock;
        clock.start();
        const FileRead read = readWholeFile(target);
        // The refusal must come from looking at the file type, not from reading until something
        // gives way, hence the limit of one second.
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        // Saving is tried on the pipe alone, which belongs to the test; the other targets are a
        // system device and the shared folder.
        if (kind == "fifo")
            QVERIFY(!saveFileKeepingIdentity(target, "x").isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFileSave)
#include "test_file_save.moc"
