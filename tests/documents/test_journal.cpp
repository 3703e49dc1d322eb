// The journal file on its own: History.dat read, changed and written.
#include "core/cp1251.h"
#include "documents/journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives "<missing>", so an absent journal never compares equal to an
// empty one. The check after clear() needs that difference.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates, so the bytes replace what the file held. QFile closes when the helper
// returns, so a Journal that reloads afterwards sees them all. A failing QVERIFY leaves only this
// helper: the calling test runs on but is still marked failed.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each test builds its own Journal on a path in a fresh temporary folder, so no test sees entries
// left by another.
class JournalTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryLineBreak_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("/a\r\n/b\r\n") << QStringList{"/a", "/b"};
        // The last entry has no line break after it and must still be read.
        QTest::newRow("lone CR and LF")
            << QByteArray("/a\r/b\n/c") << QStringList{"/a", "/b", "/c"};
        QTest::newRow("Windows-1251") << cp1251::encode(QStringLiteral("/дом/сайт.html\r\n"))
                                      << QStringList{QStringLiteral("/дом/сайт.html")};
        QTest::newRow("duplicates kept") << QByteArray("/a\r\n/a\r\n") << QStringList{"/a", "/a"};
    }
    void readsEveryLineBreak() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QTemporaryDir dir;
        const QString path = dir.filePath("History.dat");
        writeAll(path, bytes);
        Journal journal(path);
        journal.reload();
        QCOMPARE(journal.entries(), entries);
    }

    void missingFileIsAnEmptyJournal() {
        QTemporaryDir dir;
        Journal journal(dir.filePath("History.dat"));
        journal.reload();
        QVERIFY(journal.entries().isEmpty());
    }

    void changesWriteTheWholeListNewestFirst() {
        QTemporaryDir dir;
        const QString path = dir.filePath("History.dat");
        Journal journal(path);
        // An empty string returned from a change means the write succeeded. Otherwise the string
        // holds the error.
        QCOMPARE(journal.add("/one"), QString());
        QCOMPARE(journal.add(QStringLiteral("/два")), QString());
        QCOMPARE(journal.add("/one"), QString());
        QCOMPARE(readAll(path),
                 QByteArray("/one\r\n") + cp1251::encode(QStringLiteral("/два")) + "\r\n/one\r\n");
        // The index counts from 0 and the entry is moved, not copied: "/one", "/два", "/one"
        // becomes "/два", "/one", "/one".
        QCOMPARE(journal.moveToTop(1), QString());
        QCOMPARE(journal.entries(), (QStringList{QStringLiteral("/два"), "/one", "/one"}));
        // A second Journal on the same path shows that the move reached the file and not only the
        // list in memory.
        Journal reread(path);
        reread.reload();
        QCOMPARE(reread.entries(), journal.entries());
        QCOMPARE(journal.clear(), QString());
        QVERIFY(journal.entries().isEmpty());
        QCOMPARE(readAll(path), QByteArray());
    }

    void addWritesWhatThisCopyHolds() {
        // Two copies share the file without locking: an add writes this copy's list, so what the
        // other copy added since this one's last reload is lost.
        QTemporaryDir dir;
        const QString path = dir.filePath("History.dat");
        writeAll(path, "/old\r\n");
        Journal journal(path);
        journal.reload();
        // Stands for the other copy's write, made after this journal's only reload.
        writeAll(path, "/other\r\n/old\r\n");
        journal.add("/mine");
        QCOMPARE(readAll(path), QByteArray("/mine\r\n/old\r\n"));
    }

    void failedWriteIsReturnedAndKeepsTheList() {
        QTemporaryDir dir;
        const QString path = dir.filePath("History.dat");
        QDir(dir.path()).mkdir("History.dat"); // a folder where the file should be
        Journal journal(path);
        // The error comes back as text, yet the new entry stays in the list, so memory can be
        // ahead of the file after a failed write.
        QVERIFY(!journal.add("/a").isEmpty());
        QCOMPARE(journal.entries(), QStringList{"/a"});
    }
};

QTEST_GUILESS_MAIN(JournalTest)
#include "test_journal.moc"
