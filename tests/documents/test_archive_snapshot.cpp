// Archive copies on their own: the file name from the short date and the document's name, the
// copy replacing one of the same day, failures reported once.
#include "core/cp1251.h"
#include "documents/archive_snapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs ArchiveSnapshot against temporary folders, with the clock and the locale fixed before the
// first write so that the name of the copy can be predicted. The tests look both at what write
// returns and at what is left on disk. Failures come back through a handler that collects the
// reported paths.
const QDate kDay(2024, 12, 20);

// A file that cannot be opened reads as "<missing>", so a comparison shows the absence instead of
// matching an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Reports {
    QStringList paths;
    // The handler keeps a pointer to this object, so Reports has to outlive the ArchiveSnapshot
    // using it; the tests declare it first, which destroys it last.
    ArchiveSnapshot::Failure handler() {
        return [this](const QString& path, const QString&) { paths.append(path); };
    }
};

} // namespace

class ArchiveSnapshotTest : public QObject {
    Q_OBJECT

private slots:
    void nameFromTheShortDate_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                                 << QStringLiteral("20.12.2024 - index.html.txt");
        // "M/d/yy": a "/" would name a folder.
        QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates)
                            << QStringLiteral("12-20-24 - index.html.txt");
        // The expected date comes from the same Qt call, so this row checks only the replaced
        // slashes and the rest of the name.
        QTest::newRow("C") << QLocale::c()
                           << QLocale::c().toString(kDay, QLocale::ShortFormat).replace('/', '-') +
                                  QStringLiteral(" - index.html.txt");
    }
    void nameFromTheShortDate() {
        QFETCH(QLocale, locale);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        ArchiveSnapshot archive(dir.path(), {});
        archive.setClock([] { return kDay; });
        archive.setLocale(locale);
        // fileFor names the copy and write must create exactly that path, which the last check
        // looks up on disk.
        QCOMPARE(archive.fileFor("index.html"), QDir(dir.path()).filePath(fileName));
        QVERIFY(archive.write("index.html", "text\r\n"));
        QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(fileName)));
    }

    void sameDaySameNameReplaces() {
        QTemporaryDir dir;
        Reports reports;
        ArchiveSnapshot archive(dir.path(), reports.handler());
        archive.setClock([] { return kDay; });
        archive.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(archive.write(QStringLiteral("Безымянный.html"), QStringLiteral("первый\r\n")));
        QVERIFY(archive.write(QStringLiteral("Безымянный.html"), QStringLiteral("второй\r\n")));
        const QString file = dir.filePath(QStringLiteral("20.12.2024 - Безымянный.html.txt"));
        QCOMPARE(readAll(file), cp1251::encode(QStringLiteral("второй\r\n")));
        // One file in the folder shows that the second write replaced the first instead of adding
        // another copy beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(reports.paths.isEmpty());
    }

    void failuresAreReportedOnce_data() {
        QTest::addColumn<bool>("folderMissing");
        QTest::newRow("no archive folder") << true;
        QTest::newRow("copy cannot be written") << false;
    }
    void failuresAreReportedOnce() {
        QFETCH(bool, folderMissing);
        QTemporaryDir dir;
        const QString folder = dir.filePath("Archive");
        if (!folderMissing) {
            QDir(dir.path()).mkdir("Archive");
            // A folder where the copy should be.
            QDir(folder).mkdir(QStringLiteral("20.12.2024 - a.html.txt"));
        }
        Reports reports;
        ArchiveSnapshot archive(folder, reports.handler());
        archive.setClock([] { return kDay; });
        archive.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(!archive.write("a.html", "x\r\n"));
        // The second failure still returns false; only its report is held back, so the list keeps
        // a single path.
        QVERIFY(!archive.write("a.html", "y\r\n"));
        QCOMPARE(reports.paths, QStringList{archive.fileFor("a.html")});
        // A missing archive folder is not created by write, and a folder standing in the copy's
        // place is left there.
        QVERIFY(!QFileInfo::exists(folder) || QFileInfo(archive.fileFor("a.html")).isDir());
    }
};

QTEST_GUILESS_MAIN(ArchiveSnapshotTest)
#include "test_archive_snapshot.moc"
