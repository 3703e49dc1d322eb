/*
 * Checks how a script list is read from bytes and written back: one Windows-1251 line per entry,
 * with the number of leading blanks giving its depth. The read cases are table rows of bytes,
 * expected tree and expected error, and the trees are compared as strings made by dump(). Writing
 * is checked against exact bytes, and a last test feeds written bytes back to the reader to show
 * that the two agree.
 */
#include "scripts/script_list_file.h"

#include <QTest>

namespace {

// "A(B,C),D": names in order, children in parentheses.
QString dump(const QList<ScriptEntry>& entries) {
    // No entries and a single entry with an empty name both give an empty string, so roundTrip()
    // also compares the lists themselves.
    QStringList parts;
    for (const ScriptEntry& e : entries)
        parts << e.name + (e.children.isEmpty() ? QString() : "(" + dump(e.children) + ")");
    return parts.join(u',');
}

ScriptEntry entry(const QString& name, const QList<ScriptEntry>& children = {}) {
    return ScriptEntry{name, children};
}

} // namespace

class TestScriptListFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void write();
    void roundTrip();
};

void TestScriptListFile::read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("forest");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty file") << QByteArray() << ""
                                << "";
    QTest::newRow("siblings") << QByteArray("A\r\nB\r\nC\r\n") << "A,B,C"
                              << "";
    QTest::newRow("no final line break") << QByteArray("A\r\nB") << "A,B"
                                         << "";
    QTest::newRow("children") << QByteArray("A\r\n\tB\r\n\tC\r\nD\r\n") << "A(B,C),D"
                              << "";
    QTest::newRow("climbing several levels")
        << QByteArray("A\r\n\tB\r\n\t\tC\r\n\t\t\tD\r\nE\r\n") << "A(B(C(D))),E"
        << "";
    QTest::newRow("climbing to the middle") << QByteArray("A\n\tB\n\t\tC\n\tD\n") << "A(B(C),D)"
                                            << "";
    // Tab and space each count as one level: B has one space, C a space and a tab, D two spaces,
    // so C and D are both children of B.
    QTest::newRow("spaces are levels") << QByteArray("A\n B\n \tC\n  D") << "A(B(C,D))"
                                       << "";
    // LF then CR is two line ends, so an empty line lies between D and E.
    QTest::newRow("mixed line ends") << QByteArray("A\rB\nC\r\nD\n\rE") << "A,B,C,D,,E"
                                     << "";
    QTest::newRow("empty line is a top-level entry") << QByteArray("A\r\n\tB\r\n\r\nC") << "A(B),,C"
                                                     << "";
    QTest::newRow("only one final line break is dropped") << QByteArray("A\r\n\r\n") << "A,"
                                                          << "";
    QTest::newRow("first line is top level however indented")
        << QByteArray("\t\tA\r\n\tB") << "A(B)"
        << "";
    QTest::newRow("inner and trailing blanks stay") << QByteArray("A b \t\r\n") << "A b \t"
                                                    << "";
    QTest::newRow("windows-1251 names")
        << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\t\xcc\xe8\xf0") << "Привет(Мир)"
        << "";
    // B jumps from level 0 to 2, but a line may go at most one level below the one before it. On
    // error the entries are expected to come back empty.
    QTest::newRow("two levels deeper") << QByteArray("A\r\n\t\tB\r\nC\r\n") << ""
                                       << "Invalid level (2) for item \"B\"";
    QTest::newRow("too deep after climbing")
        << QByteArray("A\r\n\tB\r\nC\r\n\t\t\t\xc4 d\r\n") << ""
        << "Invalid level (3) for item \"Д d\"";
    // The percent sign in the name must reach the message unchanged, not be taken for a
    // QString::arg() placeholder.
    QTest::newRow("name is not a format") << QByteArray("A\n\t\t%1 x") << ""
                                          << "Invalid level (2) for item \"%1 x\"";
}

void TestScriptListFile::read() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, forest);
    QFETCH(QString, error);
    const ScriptListReadResult result = readScriptList(bytes);
    QCOMPARE(result.error, error);
    QCOMPARE(result.ok(), error.isEmpty());
    QCOMPARE(dump(result.entries), forest);
}

void TestScriptListFile::write() {
    QCOMPARE(writeScriptList({}), QByteArray());
    // The euro sign has a Windows-1251 byte, 0x88; the check mark has none and is written as '?'.
    // The unnamed entry still gets its line, two tabs and a line end.
    const QList<ScriptEntry> forest{
        entry("Меню", {entry("Пункт", {entry("")}), entry("Tab")}),
        entry("€ ✓"),
    };
    QCOMPARE(
        writeScriptList(forest),
        QByteArray("\xcc\xe5\xed\xfe\r\n\t\xcf\xf3\xed\xea\xf2\r\n\t\t\r\n\tTab\r\n\x88 ?\r\n"));
    // A line break inside a name would make two entries of one.
    QCOMPARE(writeScriptList({entry("a\r\nb\nc")}), QByteArray("a  b c\r\n"));
    QCOMPARE(readScriptList(writeScriptList({entry("a\nb")})).entries, QList{entry("a b")});
}

void TestScriptListFile::roundTrip() {
    // These names are easy to lose in a line format: an unnamed entry inside a group and at top
    // level, and one ending in a blank.
    const QList<ScriptEntry> forest{
        entry("Скрипт 1"),
        entry("Группа", {entry("Вложенный", {entry("Глубже"), entry("")}), entry("x y ")}),
        entry(""),
        entry("Последний"),
    };
    const ScriptListReadResult result = readScriptList(writeScriptList(forest));
    QVERIFY(result.ok());
    QCOMPARE(dump(result.entries), dump(forest));
    QVERIFY(result.entries == forest);
}

QTEST_MAIN(TestScriptListFile)
#include "test_script_list_file.moc"
