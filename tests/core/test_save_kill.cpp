// A save killed at chosen moments (the step seam stops the child with SIGKILL there, no timing)
// leaves the file with its old bytes, its new bytes, or its old bytes offered back; the next save
// removes what the killed one left behind, and never a file of another name.

#include "core/file_read.h"
#include "core/file_save.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set in the child process before the hook is installed; the parent never changes it, as it
// installs no hook.
SaveStep g_killAt = SaveStep::TemporaryWritten;

// SIGKILL cannot be caught, so no destructor or cleanup of the save runs, and the disk keeps just
// what had been done by this step.
void killHere(SaveStep step) {
    if (step == g_killAt)
        ::raise(SIGKILL);
}

// --child-save STEP PATH NEWBYTESFILE BACKUPFOLDER: saves and is killed at STEP.
int childSave(char** argv) {
    // The parent passes -1 for a save that should finish: it equals none of the steps used in the
    // table, so killHere lets the save run to its end.
    g_killAt = SaveStep(std::atoi(argv[2]));
    setSaveStepHook(&killHere);
    // The new bytes come through a file because megabytes with arbitrary content do not fit on a
    // command line.
    const FileRead bytes = readWholeFile(QFile::decodeName(argv[4]));
    const QString error = saveFileKeepingIdentity(QFile::decodeName(argv[3]), bytes.bytes,
                                                  QFile::decodeName(argv[5]));
    // Reached only when the save was not killed. Code 3 lets the parent tell a save that reported
    // an error from one that succeeded.
    return error.isEmpty() ? 0 : 3;
}

// One repeated character with a line feed at 0, 1000, 2000 and so on. Old and new content use
// different characters, so a mixture of the two equals neither.
QByteArray pattern(char c, qsizetype size) {
    QByteArray b(size, c);
    for (qsizetype i = 0; i < size; i += 1000)
        b[i] = '\n';
    return b;
}

// A failed check returns from this helper only, and the calling test goes on with the failure
// recorded. The file is closed on return, so a child started afterwards sees the full content.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readAll(const QString& path) {
    return readWholeFile(path).bytes;
}

// The program's temporaries, copies and records in a folder.
QStringList leftovers(const QString& folder) {
    // Names starting with a dot are listed only with the Hidden flag. The list comes sorted by
    // name, which the comparison with a fixed list in killedSave relies on.
    return QDir(folder).entryList({"*.tw-tmp", "*.tw-copy", "*.tw-save"},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// The tests start this same executable again as a child that saves and dies, then examine the two
// folders from the living parent process.
class TestSaveKill : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString docs() const { return m_dir.filePath("docs"); }
    QString backups() const { return m_dir.filePath("Recovery"); }

private slots:
    // Runs before every test and every data row, so nothing left by one kill reaches the next. The
    // removal takes the temporary folder itself too; mkpath creates it again along with its
    // subfolders.
    void init() {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(docs()));
        QVERIFY(QDir().mkpath(backups()));
    }

    void killedSave_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("grows");
        QTest::addColumn<QString>("outcome"); // old, new or offered
        // The steps travel as plain numbers, since they go on the child's command line and -1 has
        // to stand for "not killed".
        const int tmp = int(SaveStep::TemporaryWritten);
        const int copy = int(SaveStep::CopyWritten);
        const int mid = int(SaveStep::MidWrite);
        const int cut = int(SaveStep::BeforeTruncate);
        const int done = int(SaveStep::Written);
        QTest::newRow("rename: temporary written") << "rename" << tmp << false << "old";
        QTest::newRow("rename: not killed") << "rename" << -1 << false << "new";
        // At this step the copy exists but the file has not been touched, so the old bytes are
        // still in place and there is nothing to offer.
        QTest::newRow("in place: after the copy") << "link" << copy << false << "old";
        QTest::newRow("in place: mid-write, shorter") << "link" << mid << false << "offered";
        QTest::newRow("in place: mid-write, longer") << "link" << mid << true << "offered";
        // The new bytes are 1 MiB shorter than the old, so until the file is cut to its new length
        // it matches neither version and the old one must be offered.
        QTest::newRow("in place: before the truncate") << "link" << cut << false << "offered";
        QTest::newRow("in place: written") << "link" << done << false << "new";
        QTest::newRow("in place: not killed") << "link" << -1 << true << "new";
        QTest::newRow("read-only folder: mid-write") << "readonly" << mid << false << "offered";
        QTest::newRow("read-only folder: before the truncate")
            << "readonly" << cut << false << "offered";
    }
    void killedSave() {
        QFETCH(QString, method);
        QFETCH(int, step);
        QFETCH(bool, grows);
        QFETCH(QString, outcome);
        // Permission bits do not stop root, so the 0555 folder would not force a save in place and
        // the row would test something else.
        if (method == "readonly" && ::geteuid() == 0)
            QSKIP("root writes into any folder");
        const QString file = docs() + "/page.html";
        // The old content is 3 MiB; the new is 4 MiB when the file grows and 2 MiB when it
        // shrinks, so both directions of a length change are covered.
        const QByteArray oldBytes = pattern('o', 3 << 20);
        const QByteArray newBytes = pattern('n', grows ? 4 << 20 : 2 << 20);
        writeAll(file, oldBytes);
        // Files of other names that look alike are never touched.
        const QStringList others{".page.html.abcdef", "page.html.tw-tmp",
                                 ".other.html.abcdef.tw-tmp", ".page.html.abcdefg.tw-tmp"};
        // Each name misses the pattern in one way: no suffix, no leading dot and random part,
        // another file's name, or seven random characters instead of six. Three of them still end
        // in .tw-tmp and show up in leftovers().
        for (const QString& name : others)
            writeAll(docs() + "/" + name, "not ours");
        // With a second hard link, putting a new file over one name would separate the two names,
        // so the save has to write into the existing file.
        if (method == "link")
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(docs() + "/linked.html").constData()),
                     0);
        // No entry can be created or renamed in a 0555 folder, but the file in it stays writable,
        // which leaves only a save in place.
        if (method == "readonly")
            ::chmod(QFile::encodeName(docs()).constData(), 0555);
        // Confirms that the setup leads to the intended method; otherwise the kill step might
        // never be reached.
        QCOMPARE(saveMethodFor(file),
                 method == "rename" ? SaveMethod::Replace : SaveMethod::InPlace);

        const QString newFile = m_dir.filePath("new.bin");
        writeAll(newFile, newBytes);
        QProcess child;
        // main() sees the flag and goes to childSave() instead of running the tests again.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--child-save", QString::number(step), file, newFile, backups()});
        QVERIFY(child.waitForFinished(60000));
        // Qt reports a process ended by a signal as CrashExit. If the save never reached the
        // wanted step, the child would exit normally and fail here.
        if (step >= 0)
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        else
            QCOMPARE(child.exitCode(), 0);
        if (step == int(SaveStep::TemporaryWritten))
            QCOMPARE(leftovers(docs()).size(), 4); // the killed save's temporary, 3 look-alikes

        // What the next start or the next open of the file finds.
        const QByteArray now = readAll(file);
        // Both lookups come before any restore: one goes through the whole recovery folder, the
        // other asks about this file alone, and they must agree.
        const QList<InterruptedSave> atStart = interruptedSaves(backups());
        const QList<InterruptedSave> atOpen = interruptedSavesOf(file, backups());
        if (outcome == "old") {
            QVERIFY(now == oldBytes);
            QVERIFY(atStart.isEmpty() && atOpen.isEmpty());
        } else if (outcome == "new") {
            QVERIFY(now == newBytes);
            QVERIFY(atStart.isEmpty() && atOpen.isEmpty());
        } else {
            // Being neither old nor new proves that the kill really came in the middle of the
            // write.
            QVERIFY(now != oldBytes && now != newBytes);
            QCOMPARE(atStart.size(), 1);
            QCOMPARE(atOpen.size(), 1);
            QCOMPARE(atOpen.first().target, file);
            // "Да": the old bytes, byte for byte, and nothing left behind.
            QVERIFY(restoreInterruptedSave(atOpen.first()).isEmpty());
            QVERIFY(readAll(file) == oldBytes);
            QVERIFY(interruptedSaves(backups()).isEmpty());
        }
        // Holds for each outcome, including a kill right after the copy was written: by now, after
        // the lookups and any restore, no copy or record may remain.
        QCOMPARE(leftovers(backups()), QStringList());

        // The next save removes the killed one's temporaries; the look-alikes stay.
        QVERIFY(saveFileKeepingIdentity(file, "final\n", backups()).isEmpty());
        ::chmod(QFile::encodeName(docs()).constData(), 0755);
        QCOMPARE(readAll(file), QByteArray("final\n"));
        // The look-alike without the .tw-tmp suffix is not matched by leftovers(), so the loop
        // below checks it by content instead.
        QCOMPARE(leftovers(docs()), (QStringList{".other.html.abcdef.tw-tmp",
                                                 ".page.html.abcdefg.tw-tmp", "page.html.tw-tmp"}));
        QCOMPARE(leftovers(backups()), QStringList());
        for (const QString& name : others)
            QCOMPARE(readAll(docs() + "/" + name), QByteArray("not ours"));
    }

    // A temporary that a running save holds (its lock) is left alone; once free, it goes.
    void heldTemporaryIsKept() {
        const QString file = docs() + "/page.html";
        writeAll(file, "old");
        const QString held = docs() + "/.page.html.Ab12Cd.tw-tmp";
        writeAll(held, "being written");
        // flock belongs to the open file description, so this lock also conflicts with one the
        // save tries through its own open, although both are in the same process. Read-only access
        // is enough for it.
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QVERIFY(saveFileKeepingIdentity(file, "new").isEmpty());
        QVERIFY(QFile::exists(held));
        ::close(fd);
        // Closing the only descriptor released the lock, so the same temporary now counts as
        // abandoned and this save removes it.
        QVERIFY(saveFileKeepingIdentity(file, "newer").isEmpty());
        QVERIFY(!QFile::exists(held));
    }

    // "Нет" gives the copy up and leaves the file as it is.
    void discardedCopyGoes() {
        const QString file = docs() + "/page.html";
        writeAll(file, pattern('o', 1 << 20));
        // The second link forces a save in place, the kind that leaves a copy to discard.
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(docs() + "/linked.html").constData()),
                 0);
        const QString newFile = m_dir.filePath("new.bin");
        writeAll(newFile, pattern('n', 1 << 19));
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(),
            {"--child-save", QString::number(int(SaveStep::MidWrite)), file, newFile, backups()});
        QVERIFY(child.waitForFinished(60000));
        // Read before the discard, so the later comparison shows that giving up the copy does not
        // touch the half-written file.
        const QByteArray torn = readAll(file);
        const QList<InterruptedSave> found = interruptedSaves(backups());
        QCOMPARE(found.size(), 1);
        discardInterruptedSave(found.first());
        QCOMPARE(readAll(file), torn);
        QCOMPARE(leftovers(backups()), QStringList());
    }
};

int main(int argc, char** argv) {
    // The program name, the flag and four arguments make six. This must come before qExec, which
    // would take the flag for an unknown test option.
    if (argc >= 6 && std::strcmp(argv[1], "--child-save") == 0)
        return childSave(argv);
    // applicationFilePath(), used to start the child, needs an application object.
    QCoreApplication app(argc, argv);
    TestSaveKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_save_kill.moc"
