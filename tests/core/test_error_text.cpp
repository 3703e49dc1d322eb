// Reasons of system and library failures as the user reads them.

#include "core/atomic_file.h"
#include "core/error_text.h"
#include "core/file_read.h"
#include "core/file_save.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// Detects a reason left in English: one Latin letter is enough, while Cyrillic letters, blanks and
// signs such as the slash in "ввода/вывода" do not count.
bool hasLatin(const QString& s) {
    return s.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

} // namespace

// Covers both ways to a reason: systemError() starts from an errno number, readable() from a text
// that some library has already worded. The last test goes through the real file functions, to
// show that their errors come out in the same wording.
class ErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void commonErrorsInRussian_data() {
        QTest::addColumn<int>("errnum");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ENOENT") << ENOENT << "нет такого файла или каталога";
        QTest::newRow("EIO") << EIO << "ошибка ввода/вывода";
        QTest::newRow("EACCES") << EACCES << "отказано в доступе";
        QTest::newRow("EROFS") << EROFS << "файловая система доступна только для чтения";
        QTest::newRow("EISDIR") << EISDIR << "это каталог";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "слишком длинное имя файла";
    }
    void commonErrorsInRussian() {
        QFETCH(int, errnum);
        QFETCH(QString, reason);
        // The same reason must come out whether the caller holds the number or only a finished
        // message, so each row is checked from three starting points.
        QCOMPARE(error_text::systemError(errnum), reason);
        // As Qt's file classes and the C library word them.
        QCOMPARE(error_text::readable(qt_error_string(errnum)), reason);
        QCOMPARE(error_text::readable(QString::fromLocal8Bit(std::strerror(errnum))), reason);
    }

    void everyListedErrorHasARussianReason_data() {
        QTest::addColumn<int>("errnum");
        // The exact wording is not fixed here, only its form. An errno added to the translated set
        // should be added to this list as well, or nothing here checks it.
        for (int e : {EPERM,     ENOENT,     EINTR,     EIO,          ENXIO,   EBADF,     EAGAIN,
                      ENOMEM,    EACCES,     EBUSY,     EEXIST,       EXDEV,   ENODEV,    ENOTDIR,
                      EISDIR,    EINVAL,     ENFILE,    EMFILE,       ETXTBSY, EFBIG,     ENOSPC,
                      ESPIPE,    EROFS,      EMLINK,    ENAMETOOLONG, ENOLCK,  ENOTEMPTY, ELOOP,
                      EOVERFLOW, EOPNOTSUPP, ETIMEDOUT, ESTALE,       EDQUOT,  ECANCELED})
            QTest::newRow(qPrintable(QString::number(e))) << e;
    }
    void everyListedErrorHasARussianReason() {
        QFETCH(int, errnum);
        const QString reason = error_text::systemError(errnum);
        // This check must stay first: it leaves the test on an empty string, and front() below may
        // not be called on one.
        QVERIFY(!reason.isEmpty());
        QVERIFY2(!hasLatin(reason), qPrintable(reason));
        QVERIFY(reason.front().isLower());
    }

    // A rare error keeps the library's text; any other text passes unchanged.
    void rareErrorsAndOtherTextsStay() {
        // ENOTBLK is absent from the list above and stands for the errors without a Russian
        // reason; strerror() supplies the expected text, so the test does not depend on the
        // library's wording.
        QCOMPARE(error_text::systemError(ENOTBLK), QString::fromLocal8Bit(std::strerror(ENOTBLK)));
        QCOMPARE(error_text::readable(QStringLiteral("Unknown error")),
                 QStringLiteral("Unknown error"));
        // Empty input gives empty output, so "no error" is not turned into a message. QCOMPARE
        // treats a null and an empty QString as equal.
        QCOMPARE(error_text::readable(QString()), QString());
    }

    // The reasons the file layer gives, from real failing calls.
    void fileLayerGivesRussianReasons() {
        QTemporaryDir dir;
        const FileRead missing = readWholeFile(dir.filePath(QStringLiteral("none.html")));
        QVERIFY(!missing.ok);
        QCOMPARE(missing.error, QStringLiteral("нет такого файла или каталога"));
        // The folders "no/such" do not exist, so both writers fail for any user, root included,
        // without touching permissions.
        const QString inMissingFolder = dir.filePath(QStringLiteral("no/such/page.html"));
        const QString saved = saveFileKeepingIdentity(inMissingFolder, QByteArray("x"));
        // The returned string is the error itself and empty means success, so emptiness is ruled
        // out before the language is checked.
        QVERIFY2(!saved.isEmpty() && !hasLatin(saved), qPrintable(saved));
        const QString written = writeFileAtomically(inMissingFolder, QByteArray("x"));
        QVERIFY2(!written.isEmpty() && !hasLatin(written), qPrintable(written));
    }
};

QTEST_GUILESS_MAIN(ErrorTextTest)
#include "test_error_text.moc"
