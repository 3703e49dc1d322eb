/*
 * Exercises IniFile through real files: a fixture is written byte for byte, one value is read or
 * written through the class, and the result is compared both as bytes on disk and as read back.
 * Reading is lenient about blanks, case and line breaks; writing changes only the line concerned
 * and leaves the rest as it was. When a write fails, the value is kept in the object and still
 * read back, and the failure handler is told once per object. Each data row gets a fresh folder,
 * so no row sees another's file.
 */
#include "core/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Byte fixtures may hold NUL and bytes above 0x7F, so take the literal's full length.
template <qsizetype N> QByteArray B(const char (&s)[N]) {
    // N counts the terminating NUL the compiler adds, so it is taken off. Going by N and not by
    // strlen() keeps a fixture with \x00 in the middle whole.
    return QByteArray(s, N - 1);
}

// The marker separates a file that is missing from one that is empty, which matters where a write
// is expected to create it.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Differs from every stored value, so a result equal to it proves that the key was not found,
// whereas an empty result means it was found with an empty value.
const QString kDefault = QStringLiteral("<default>");

// "Пользователь" in Windows-1251.
const QByteArray kUserName = B("\xCF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xFC");

// Records what the failure handler is told: how often, and the path and reason of the last call.
struct Failures {
    int count = 0;
    QString path;
    QString reason;
    // The returned function holds a pointer to this object, so the object must stay alive and in
    // place as long as the IniFile may still report a failure.
    IniFile::WriteFailure handler() {
        return [this](const QString& p, const QString& r) {
            ++count;
            path = p;
            reason = r;
        };
    }
};

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readInteger_data();
    void readInteger();
    void readString_data();
    void readString();
    void readsWithoutFile();
    void readsTheFileEveryTime();

    void write_data();
    void write();
    void writeInteger_data();
    void writeInteger();
    void buildsFileFromNothing();
    void cyrillicOnDisk();

    void writeFailure_data();
    void writeFailure();
    void handlerInstalledAfterFirstFailure();
    void successfulWriteDropsKeptValue();
    void failedWriteLeavesOldFile();

private:
    // Only names the file. A test that needs it to exist has to write it first.
    QString path() const { return m_dir->filePath(QStringLiteral("Setting.ini")); }
    // Held by pointer so that init() can make a new folder and cleanup() can delete it around each
    // run.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt calls this before every test function and also before every data row, so even the rows of one
// table cannot affect each other.
void TestIniFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestIniFile::cleanup() {
    m_dir.reset();
}

void TestIniFile::readInteger_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("expected");
    // Wraps a value in a minimal file, so a row shows only the text under test. 77 in the expected
    // column is the default passed by the test and means the text was rejected.
    auto value = [](const QByteArray& v) { return B("[MAIN]\r\nKey=") + v + B("\r\n"); };
    QTest::newRow("decimal") << value("300") << 300;
    QTest::newRow("2 stays 2") << value("2") << 2;
    QTest::newRow("leading zeros") << value("007") << 7;
    QTest::newRow("negative") << value("-5") << -5;
    QTest::newRow("plus sign") << value("+5") << 5;
    // Blanks and tabs around the number are ignored, but a blank inside it, as in "- 5" or "1 2"
    // below, makes the whole value invalid.
    QTest::newRow("blanks around") << value(" \t 42 \t ") << 42;
    QTest::newRow("0x10") << value("0x10") << 16;
    QTest::newRow("0X1f") << value("0X1f") << 31;
    QTest::newRow("$10") << value("$10") << 16;
    // The sign goes before the prefix: "-$10" is -16, while "0x-10" below is rejected.
    QTest::newRow("negative hex") << value("-$10") << -16;
    // Hex may fill all 32 bits and is then read as signed: 0xFF000000 is 4278190080, less
    // 4294967296 gives -16777216.
    QTest::newRow("hex colour wraps") << value("$FF000000") << -16777216;
    QTest::newRow("hex all ones") << value("0xFFFFFFFF") << -1;
    // Nine digits, yet the value is 16: the limit applies to the value, not to the number of
    // digits.
    QTest::newRow("hex leading zeros") << value("$000000010") << 16;
    QTest::newRow("largest") << value("2147483647") << INT_MAX;
    QTest::newRow("smallest") << value("-2147483648") << INT_MIN;
    QTest::newRow("letters") << value("abc") << 77;
    QTest::newRow("12abc") << value("12abc") << 77;
    QTest::newRow("empty") << value("") << 77;
    QTest::newRow("blank") << value(" \t ") << 77;
    QTest::newRow("sign only") << value("-") << 77;
    QTest::newRow("blank after sign") << value("- 5") << 77;
    QTest::newRow("two numbers") << value("1 2") << 77;
    QTest::newRow("fraction") << value("1.5") << 77;
    QTest::newRow("0x alone") << value("0x") << 77;
    QTest::newRow("$ alone") << value("$") << 77;
    QTest::newRow("sign after 0x") << value("0x-10") << 77;
    QTest::newRow("hex digits without prefix") << value("1F") << 77;
    // One past INT_MAX. Decimal text gets no wrapping, unlike hex, so the default is returned and
    // not a negative number.
    QTest::newRow("decimal overflow") << value("2147483648") << 77;
    QTest::newRow("negative overflow") << value("-2147483649") << 77;
    // The first value that needs a 33rd bit, so wrapping no longer applies and the default is
    // returned.
    QTest::newRow("hex overflow") << value("0x100000000") << 77;
    QTest::newRow("missing key") << B("[MAIN]\r\nOther=1\r\n") << 77;
    QTest::newRow("missing section") << B("[SIZE]\r\nKey=1\r\n") << 77;
}

void TestIniFile::readInteger() {
    QFETCH(QByteArray, file);
    QFETCH(int, expected);
    writeFile(path(), file);
    // The object is created after the file is written and used for a single read, so the result
    // can come only from the file.
    QCOMPARE(IniFile(path()).readInteger(QStringLiteral("MAIN"), QStringLiteral("Key"), 77),
             expected);
}

void TestIniFile::readString_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QString main = QStringLiteral("MAIN");
    const QString k = QStringLiteral("k");
    QTest::newRow("plain") << B("[MAIN]\r\nk=Bob\r\n") << main << k << "Bob";
    // Blanks go from both ends of the key and the value; the one between the two words stays.
    QTest::newRow("blanks around key and value")
        << B("[MAIN]\r\n \t k \t= \t Bob Smith \t\r\n") << main << k << "Bob Smith";
    QTest::newRow("empty value") << B("[MAIN]\r\nk=\r\n") << main << k << "";
    QTest::newRow("blank value") << B("[MAIN]\r\nk= \t \r\n") << main << k << "";
    QTest::newRow("split at first =") << B("[MAIN]\r\nk = a=b\r\n") << main << k << "a=b";
    // Byte 0xA0 is the no-break space in Windows-1251. QString::trimmed() would strip it as white
    // space, so trimming must be limited to plain blanks and tabs.
    QTest::newRow("no-break space is text")
        << B("[MAIN]\r\nk=\xA0x\xA0\r\n") << main << k << QStringLiteral("\u00A0x\u00A0");
    QTest::newRow("missing key") << B("[MAIN]\r\nj=1\r\n") << main << k << kDefault;
    QTest::newRow("missing section") << B("[SIZE]\r\nk=1\r\n") << main << k << kDefault;
    QTest::newRow("case-insensitive names") << B("[main]\r\nYOUNAME=Bob\r\n") << "Main"
                                            << "youName"
                                            << "Bob";
    QTest::newRow("blanks inside brackets") << B("  [ MAIN ]\t\r\nk=1\r\n") << main << k << "1";
    QTest::newRow("before any section") << B("k=1\r\n[MAIN]\r\n") << main << k << kDefault;
    QTest::newRow("in the previous section")
        << B("[A]\r\nk=1\r\n[MAIN]\r\nj=2\r\n") << main << k << kDefault;
    QTest::newRow("same key in two sections")
        << B("[A]\r\nk=1\r\n[MAIN]\r\nk=2\r\n") << main << k << "2";
    QTest::newRow("duplicated section: first wins")
        << B("[MAIN]\r\nk=1\r\n[main]\r\nk=2\r\n") << main << k << "1";
    // A repeated section is not merged with the first: the search ends with the first [MAIN], even
    // though the key exists further down.
    QTest::newRow("duplicated section: later one not searched")
        << B("[MAIN]\r\nj=1\r\n[main]\r\nk=2\r\n") << main << k << kDefault;
    QTest::newRow("duplicated key: first wins")
        << B("[MAIN]\r\nk=1\r\nK=2\r\n") << main << k << "1";
    // The bare "k" is not an entry, so it neither counts as an empty value nor hides the real
    // entry after it.
    QTest::newRow("line without = ignored") << B("[MAIN]\r\nk\r\nk=2\r\n") << main << k << "2";
    // "[B] x" does not open a section, so the following entry still belongs to [MAIN].
    QTest::newRow("text after ] is no section")
        << B("[MAIN]\r\n[B] x\r\nk=1\r\n") << main << k << "1";
    QTest::newRow("LF-only lines") << B("[A]\nx=1\n[MAIN]\nj=1\nk=2\n") << main << k << "2";
    QTest::newRow("CR-only lines") << B("[A]\rx=1\r[MAIN]\rj=1\rk=2\r") << main << k << "2";
    // Each line may end in its own way, and the last may have no break at all; its value must not
    // be lost.
    QTest::newRow("mixed, no final break")
        << B("[A]\r\nk=0\n[MAIN]\rj=1\r\nk=3") << main << k << "3";
    // Section and key are given as Unicode text and stored as single bytes, so the names have to
    // be decoded before they are compared.
    QTest::newRow("Windows-1251 names and value")
        << B("[\xCE\xCF\xD6\xC8\xC8]\r\n\xC8\xEC\xFF=") + kUserName + B("\r\n")
        << QStringLiteral("опции") << QStringLiteral("имя") << QStringLiteral("Пользователь");
}

void TestIniFile::readString() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeFile(path(), file);
    QCOMPARE(IniFile(path()).readString(section, key, kDefault), expected);
}

void TestIniFile::readsWithoutFile() {
    const IniFile ini(path());
    QCOMPARE(ini.readInteger(QStringLiteral("MAIN"), QStringLiteral("AutoSave"), 1), 1);
    QCOMPARE(ini.readString(QStringLiteral("MAIN"), QStringLiteral("YouName"), kDefault), kDefault);
    QVERIFY(ini.readString(QStringLiteral("MAIN"), QStringLiteral("YouName")).isEmpty());
    // Reading must have no side effects: asking for values in a missing file does not create it.
    QVERIFY(!QFile::exists(path()));
}

// Two objects on one path, as when two parts of a program share the settings. The first two
// versions have the same length and are written in quick succession, so a cache relying on size or
// time stamp could miss the change.
void TestIniFile::readsTheFileEveryTime() {
    IniFile reader(path());
    IniFile writer(path());
    const QString s = QStringLiteral("SIZE");
    const QString k = QStringLiteral("Top");
    writeFile(path(), B("[SIZE]\r\nTop=1\r\n"));
    QCOMPARE(reader.readInteger(s, k, 0), 1);
    writeFile(path(), B("[SIZE]\r\nTop=2\r\n"));
    QCOMPARE(reader.readInteger(s, k, 0), 2);
    QVERIFY(writer.writeInteger(s, k, 3));
    QCOMPARE(reader.readInteger(s, k, 0), 3);
}

void TestIniFile::write_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("readBack");

    // Both sections have a key named Width; only the one in the requested section may change.
    QTest::newRow("replace in place")
        << B("[MAIN]\r\nHint=1\r\nWidth=400\r\n[SIZE]\r\nWidth=300\r\n") << "MAIN"
        << "Width"
        << "640" << B("[MAIN]\r\nHint=1\r\nWidth=640\r\n[SIZE]\r\nWidth=300\r\n") << "640";
    // The name found in the file wins over the caller's "youname", while the blanks around key and
    // value are dropped as the line is rewritten.
    QTest::newRow("replace keeps the key's spelling")
        << B("[Main]\r\n \tYouName = old \t\r\nx=1\r\n") << "MAIN"
        << "youname"
        << "new" << B("[Main]\r\nYouName=new\r\nx=1\r\n") << "new";
    // The new line goes after the last entry and before the blank line, so the gap between the
    // sections stays where it was.
    QTest::newRow("new key at the end of its section")
        << B("[MAIN]\r\nHint=1\r\n\r\n[SIZE]\r\nTop=5\r\n") << "main"
        << "CoolHint"
        << "0" << B("[MAIN]\r\nHint=1\r\nCoolHint=0\r\n\r\n[SIZE]\r\nTop=5\r\n") << "0";
    // The remark is not an entry, so the new key goes above it and the remark stays next to the
    // section it precedes.
    QTest::newRow("new key after the last entry, before other lines")
        << B("[A]\r\nx=1\r\n; about B\r\n[B]\r\n") << "A"
        << "y"
        << "2" << B("[A]\r\nx=1\r\ny=2\r\n; about B\r\n[B]\r\n") << "2";
    // With no entry to follow, the new line comes directly after the section's header.
    QTest::newRow("new key in a section without entries")
        << B("[A]\r\n\r\n[B]\r\nx=1\r\n") << "A"
        << "k"
        << "v" << B("[A]\r\nk=v\r\n\r\n[B]\r\nx=1\r\n") << "v";
    QTest::newRow("new section") << B("[MAIN]\r\nHint=1\r\n") << "SIZE"
                                 << "Top"
                                 << "50" << B("[MAIN]\r\nHint=1\r\n\r\n[SIZE]\r\nTop=50\r\n")
                                 << "50";
    // A new section is set off by one blank line. Here the file already ends with one, so no
    // second is added; an empty file, in the next row, gets none.
    QTest::newRow("new section after a blank last line")
        << B("[MAIN]\r\nHint=1\r\n\r\n") << "SIZE"
        << "Top"
        << "50" << B("[MAIN]\r\nHint=1\r\n\r\n[SIZE]\r\nTop=50\r\n") << "50";
    QTest::newRow("new section in an empty file") << B("") << "SIZE"
                                                  << "Top"
                                                  << "50" << B("[SIZE]\r\nTop=50\r\n") << "50";
    // The last line must first be given its missing break, or the new key would be glued onto it
    // as "x=1y=2".
    QTest::newRow("no final break, new key") << B("[A]\r\nx=1") << "A"
                                             << "y"
                                             << "2" << B("[A]\r\nx=1\r\ny=2\r\n") << "2";
    QTest::newRow("no final break, new section")
        << B("[A]\r\nx=1") << "B"
        << "y"
        << "2" << B("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "2";
    QTest::newRow("no final break, replace") << B("[A]\r\nx=1") << "A"
                                             << "x"
                                             << "2" << B("[A]\r\nx=2\r\n") << "2";
    // An entry above the first header belongs to no section: it is left alone and a new one is
    // made inside [A].
    QTest::newRow("key before any section is not the key")
        << B("x=1\r\n[A]\r\n") << "A"
        << "x"
        << "2" << B("x=1\r\n[A]\r\nx=2\r\n") << "2";
    QTest::newRow("duplicated section: the first gets it")
        << B("[A]\r\nx=1\r\n[a]\r\nx=2\r\ny=3\r\n") << "A"
        << "y"
        << "9" << B("[A]\r\nx=1\r\ny=9\r\n[a]\r\nx=2\r\ny=3\r\n") << "9";
    // The rewritten line keeps its own ending, and so do its neighbours; the breaks are not made
    // uniform across the file.
    QTest::newRow("LF and CR lines kept") << B("top\n[A]\rnote\nx = 1\r\ny=2\n") << "A"
                                          << "x"
                                          << "5" << B("top\n[A]\rnote\nx=5\r\ny=2\n") << "5";
    // Existing lines keep LF, but an added line ends in CR LF even in a file that uses LF
    // throughout.
    QTest::newRow("LF-only file, new key") << B("[A]\nx=1\n[B]\n") << "A"
                                           << "y"
                                           << "2" << B("[A]\nx=1\ny=2\r\n[B]\n") << "2";
    // Lines that are not rewritten have to be carried over as bytes: 0x98 has no character in
    // Windows-1251, so a trip through QString could not be relied on to restore it.
    QTest::newRow("odd bytes of ignored lines kept")
        << B("\xFF\x98\r\n[A]\r\n\x98\x00\xA0 junk\r\nx=1\r\n") << "A"
        << "x"
        << "2" << B("\xFF\x98\r\n[A]\r\n\x98\x00\xA0 junk\r\nx=2\r\n") << "2";
    // A break inside a value would start a new line in the file and could pass for another entry.
    // CR LF counts as one break and gives one space, not two.
    QTest::newRow("line breaks in the value become spaces")
        << B("") << "A"
        << "k"
        << "one\r\ntwo\nthree\rfour" << B("[A]\r\nk=one two three four\r\n")
        << "one two three four";
    QTest::newRow("value written as given, read trimmed")
        << B("") << "A"
        << "k"
        << " a=b " << B("[A]\r\nk= a=b \r\n") << "a=b";
    // The key stays with nothing after the "=", and reads back as empty, not as the default.
    QTest::newRow("empty value") << B("[A]\r\nk=1\r\n") << "A"
                                 << "k"
                                 << "" << B("[A]\r\nk=\r\n") << "";
    // Stored so that it reads back (a path such as "café.html" must still be found).
    QTest::newRow("unrepresentable character")
        << B("") << "A"
        << "k" << QStringLiteral("café") << B("[A]\r\nk=caf%C3%A9\r\n") << QStringLiteral("café");
    // Text that already looks like such a form must not be decoded into "é". Escaping its first
    // percent sign as %25 is enough to break the pattern, and the original text comes back.
    QTest::newRow("literal percent form kept apart")
        << B("") << "A"
        << "k" << QStringLiteral("a%C3%A9") << B("[A]\r\nk=a%25C3%A9\r\n") << "a%C3%A9";
    QTest::newRow("names without blanks") << B("") << " A\t"
                                          << " k "
                                          << "1" << B("[A]\r\nk=1\r\n") << "1";
}

void TestIniFile::write() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    QFETCH(QString, readBack);
    writeFile(path(), file);
    Failures failures;
    IniFile ini(path(), failures.handler());
    QVERIFY(ini.writeString(section, key, value));
    // The bytes are compared before the value is read back, so a mistake in writing cannot be
    // hidden by a matching one in reading.
    QCOMPARE(readFile(path()), expected);
    QCOMPARE(ini.readString(section, key, kDefault), readBack);
    QCOMPARE(failures.count, 0);
}

void TestIniFile::writeInteger_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0 << B("0");
    QTest::newRow("red") << 255 << B("255");
    // A negative number is written in decimal, not as the $FF000000 the reader also accepts for
    // the same value.
    QTest::newRow("system colour") << -16777216 << B("-16777216");
    QTest::newRow("smallest") << INT_MIN << B("-2147483648");
}

void TestIniFile::writeInteger() {
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    IniFile ini(path());
    QVERIFY(ini.writeInteger(QStringLiteral("HTMLSYNTAX"), QStringLiteral("SimpleBracket"), value));
    QCOMPARE(readFile(path()), B("[HTMLSYNTAX]\r\nSimpleBracket=") + text + B("\r\n"));
    // The default 1 occurs in no row, so getting the value back means it was found.
    QCOMPARE(ini.readInteger(QStringLiteral("HTMLSYNTAX"), QStringLiteral("SimpleBracket"), 1),
             value);
}

void TestIniFile::buildsFileFromNothing() {
    IniFile ini(path());
    QVERIFY(!QFile::exists(path()));
    QVERIFY(ini.writeInteger(QStringLiteral("MAIN"), QStringLiteral("Hint"), 1));
    QVERIFY(ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("Top"), 50));
    QVERIFY(ini.writeInteger(QStringLiteral("MAIN"), QStringLiteral("CoolHint"), 0));
    // "top" matches the Top written before: its line is replaced, keeps its spelling, and no
    // second key appears.
    QVERIFY(ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("top"), 60));
    // CoolHint was added after [SIZE] existed and still landed in [MAIN], above the blank line
    // between the two.
    QCOMPARE(readFile(path()), B("[MAIN]\r\nHint=1\r\nCoolHint=0\r\n\r\n[SIZE]\r\nTop=60\r\n"));
}

void TestIniFile::cyrillicOnDisk() {
    IniFile ini(path());
    QVERIFY(ini.writeString(QStringLiteral("MAIN"), QStringLiteral("YouName"),
                            QStringLiteral("Пользователь")));
    QCOMPARE(readFile(path()), B("[MAIN]\r\nYouName=") + kUserName + B("\r\n"));
    // A new object is used because the writing one might answer from memory; this one has only the
    // file.
    QCOMPARE(IniFile(path()).readString(QStringLiteral("MAIN"), QStringLiteral("YouName")),
             QStringLiteral("Пользователь"));
}

void TestIniFile::writeFailure_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFolder");
    // Tests run as root, who writes into read-only folders; these fail for root too.
    QTest::newRow("parent folder missing") << "missing/Setting.ini" << false;
    QTest::newRow("path is a folder") << "Setting.ini" << true;
}

void TestIniFile::writeFailure() {
    QFETCH(QString, name);
    QFETCH(bool, isFolder);
    const QString target = m_dir->filePath(name);
    if (isFolder)
        QVERIFY(QDir().mkdir(target));
    Failures failures;
    IniFile ini(target, failures.handler());

    // The breaks and outer blanks are there to check that a value kept in memory is cleaned just
    // like a stored one: " Bob\r\nSmith " becomes "Bob Smith".
    QVERIFY(!ini.writeString(QStringLiteral("MAIN"), QStringLiteral("YouName"),
                             QStringLiteral(" Bob\r\nSmith ")));
    QVERIFY(!ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("Top"), -5));
    QVERIFY(!ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("Top"), 7));

    // Three writes failed but only one report is made, so a user with an unwritable settings file
    // is not told again for every value saved.
    QCOMPARE(failures.count, 1);
    QCOMPARE(failures.path, target);
    QVERIFY(!failures.reason.isEmpty());
    // Kept values read back as the file would have given them, under any spelling of the names.
    QCOMPARE(ini.readString(QStringLiteral("main"), QStringLiteral("YOUNAME")),
             QStringLiteral("Bob Smith"));
    // The later failed write replaces the earlier one for the same key, so 7 is returned and not
    // -5.
    QCOMPARE(ini.readInteger(QStringLiteral("SIZE"), QStringLiteral("Top"), 0), 7);
    // Left was never written, so nothing is kept for it and the default applies.
    QCOMPARE(ini.readInteger(QStringLiteral("SIZE"), QStringLiteral("Left"), 50), 50);
    // A failed write must not create the missing file's folder or replace the folder that stands
    // in the file's place.
    QCOMPARE(QFileInfo(target).isDir(), isFolder);
}

void TestIniFile::handlerInstalledAfterFirstFailure() {
    const QString target = m_dir->filePath(QStringLiteral("missing/Setting.ini"));
    IniFile ini(target);
    // Fails with no handler set. This must not use up the single report, or the handler installed
    // next would never be called.
    QVERIFY(!ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("Top"), 1));
    Failures failures;
    ini.setWriteFailureHandler(failures.handler());
    QVERIFY(!ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("Top"), 2));
    QVERIFY(!ini.writeInteger(QStringLiteral("SIZE"), QStringLiteral("Left"), 3));
    // One report for the two failures after the handler was installed.
    QCOMPARE(failures.count, 1);
}

void TestIniFile::successfulWriteDropsKeptValue() {
    const QString folder = m_dir->filePath(QStringLiteral("later"));
    const QString target = folder + QStringLiteral("/Setting.ini");
    Failures failures;
    IniFile ini(target, failures.handler());
    QVERIFY(!ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("kept")));
    QVERIFY(!ini.writeString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("kept")));
    // Creating the folder removes the cause of the failure, so the next write can succeed.
    QVERIFY(QDir().mkdir(folder));
    // Written as "K" to show that names are matched without regard to case here too: it clears the
    // value kept under "k".
    QVERIFY(ini.writeString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("new")));
    // The file holds only the key just written; the kept "j" is not saved along with it.
    QCOMPARE(readFile(target), B("[A]\r\nK=new\r\n"));
    writeFile(target, B("[A]\r\nk=edited\r\nj=edited\r\n"));
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("edited"));
    // Only the key written again is dropped.
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("j")), QStringLiteral("kept"));
    // The two early failures made one report and the later success made none.
    QCOMPARE(failures.count, 1);
}

void TestIniFile::failedWriteLeavesOldFile() {
    // A file-size limit makes QSaveFile's own write fail (EFBIG) while the folder stays writable.
    const QByteArray old = B("[MAIN]\r\nYouName=Bob\r\nHint=1\r\n");
    writeFile(path(), old);
    Failures failures;
    IniFile ini(path(), failures.handler());
    // 4096 characters against the limit of 1024 bytes set below, so the new content cannot be
    // written in full.
    const QString big(4096, QLatin1Char('x'));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the code can handle.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again without special rights.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked after the limit and the signal are restored. A failing
    // check leaves the function at once, and the small limit would then hit every later test.
    const bool written = ini.writeString(QStringLiteral("MAIN"), QStringLiteral("YouName"), big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    QVERIFY(!written);
    QCOMPARE(readFile(path()), old);
    // The old file must be the only entry, hidden ones included, so a half-written temporary file
    // would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Setting.ini")});
    QCOMPARE(failures.count, 1);
    QVERIFY(!failures.reason.isEmpty());
    QCOMPARE(ini.readString(QStringLiteral("MAIN"), QStringLiteral("YouName")), big);
    // Only the failed key is answered from memory; the others still come from the untouched file.
    QCOMPARE(ini.readInteger(QStringLiteral("MAIN"), QStringLiteral("Hint"), 0), 1);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
