// A document keeps its line ends: opened and saved unchanged it is byte for byte the same; one
// edited line changes only that line's bytes; the convention is shown and can be changed.

#include "tests/documents/document_program.h"

#include <QMenu>

namespace {

// Takes the bytes of the literal as they are, up to its terminating zero, where win1251() is used
// for text that has to be encoded first.
QByteArray utf8(const char* s) {
    return QByteArray(s);
}

} // namespace

// The tests write a file with known bytes, open it in a running program, save it and compare the
// bytes read back. Between those steps they check the detected line end through the document state
// or the fourth status panel, so a wrong detection shows up apart from a wrong save.
class TestLineEndRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void unchangedFileIsByteIdentical_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("panel");
        QTest::newRow("lf") << win1251("<p>один</p>\n<p>два</p>\n") << "Windows-1251 · LF";
        QTest::newRow("crlf") << win1251("<p>один</p>\r\n<p>два</p>\r\n") << "Windows-1251 · CR LF";
        QTest::newRow("cr") << win1251("<p>один</p>\r<p>два</p>\r") << "Windows-1251 · CR";
        // Saving must not add the final line break that the file never had.
        QTest::newRow("lf, no final break") << win1251("a\nb") << "Windows-1251 · LF";
        QTest::newRow("lf, blank lines") << win1251("a\n\n\nb\n\n") << "Windows-1251 · LF";
        QTest::newRow("utf-8 lf") << utf8("<p>\xC3\xBC \xE2\x98\xBA</p>\n") << "UTF-8 · LF";
        // The panel reads the same with and without the leading EF BB BF, so only the comparison
        // of bytes shows that the mark is kept.
        QTest::newRow("utf-8 bom lf") << utf8("\xEF\xBB\xBF<p>\xC3\xBC</p>\n") << "UTF-8 · LF";
        // An empty file has no line end to go by and is shown as CR LF, yet saving it must still
        // give zero bytes.
        QTest::newRow("empty") << QByteArray() << "Windows-1251 · CR LF";
    }
    void unchangedFileIsByteIdentical() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, panel);
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("page.html"), bytes));
        // Checked before saving, so the text reflects what was found when the file was opened.
        QCOMPARE(p.main->statusPanel(3)->text(), panel);
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc(QStringLiteral("page.html")), bytes);
    }

    // Only the edited line's bytes differ, whatever the convention.
    void oneEditedLineChangesOnlyThatLine_data() {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("lf") << QByteArray("\n");
        QTest::newRow("crlf") << QByteArray("\r\n");
        QTest::newRow("cr") << QByteArray("\r");
    }
    void oneEditedLineChangesOnlyThatLine() {
        QFETCH(QByteArray, lineEnd);
        QList<QByteArray> lines;
        for (int i = 0; i < 50; ++i)
            lines.append("<li>line " + QByteArray::number(i) + "</li>");
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("list.html"), lines.join(lineEnd) + lineEnd));
        p.editor().setCursorPosition(20, 4);
        p.edit(QStringLiteral("edited "));
        p.run(CommandId::Save);
        lines[20] = "<li>edited line 20</li>";
        QCOMPARE(p.readDoc(QStringLiteral("list.html")), lines.join(lineEnd) + lineEnd);
    }

    // A mixed file takes its most frequent line end.
    void mixedFileTakesTheMostFrequent() {
        DocumentProgram p;
        // Three LF against one CR LF, so LF wins. The save then writes LF everywhere, and the
        // break after "c" loses its CR: a mixed file is the case where an unedited save does
        // change bytes.
        p.open(p.writeDoc(QStringLiteral("m.html"), "a\nb\nc\r\nd\n"));
        QCOMPARE(p.state().lineEnd, line_ends::LineEnd::Lf);
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc(QStringLiteral("m.html")), QByteArray("a\nb\nc\nd\n"));
    }

    // "Файл" → "Кодировка" → "Концы строк: CR LF" / "Концы строк: LF".
    void conversionFromTheMenu_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("panel");
        // The commands are given by number and cast to CommandId below: 252 turns the document to
        // CR LF and 251 to LF. The numbers must stay in step with the enum.
        QTest::newRow("to crlf") << QByteArray("a\nb\n") << 252 << QByteArray("a\r\nb\r\n")
                                 << "Windows-1251 · CR LF";
        QTest::newRow("to lf") << QByteArray("a\r\nb\r\n") << 251 << QByteArray("a\nb\n")
                               << "Windows-1251 · LF";
        QTest::newRow("cr to lf") << QByteArray("a\rb\r") << 251 << QByteArray("a\nb\n")
                                  << "Windows-1251 · LF";
    }
    void conversionFromTheMenu() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, command);
        QFETCH(QByteArray, saved);
        QFETCH(QString, panel);
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("c.html"), bytes));
        auto* menu = p.main->findChild<QMenu*>(QStringLiteral("EncodingMenu"));
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(&p.action(CommandId::LineEndsLf)));
        QVERIFY(menu->actions().contains(&p.action(CommandId::LineEndsCrLf)));
        QCOMPARE(p.action(CommandId::LineEndsLf).text(), QStringLiteral("Концы строк: LF"));
        QCOMPARE(p.action(CommandId::LineEndsCrLf).text(), QStringLiteral("Концы строк: CR LF"));
        // The menu is never popped up here, so its signal is sent by hand before the check marks
        // are read.
        emit menu->aboutToShow();
        // For the row that starts with lone CR both comparisons are false: neither command is
        // checked, since the menu offers only LF and CR LF.
        QCOMPARE(p.action(CommandId::LineEndsLf).isChecked(), bytes == "a\nb\n");
        QCOMPARE(p.action(CommandId::LineEndsCrLf).isChecked(), bytes == "a\r\nb\r\n");
        p.action(CommandId(command)).trigger();
        // The text is the same, but the bytes to be saved are not, so the change must count as a
        // modification.
        QVERIFY(p.state().documentModified);
        QCOMPARE(p.main->statusPanel(3)->text(), panel);
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc(QStringLiteral("c.html")), saved);
        emit menu->aboutToShow();
        QVERIFY(p.action(CommandId(command)).isChecked());
    }

    // New documents and templates are CR LF, whatever the document before them was.
    void newDocumentsAreCrLf() {
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("lf.html"), "a\nb\n"));
        QCOMPARE(p.state().lineEnd, line_ends::LineEnd::Lf);
        // The template has many lines, so its saved bytes hold line ends to look at.
        p.run(CommandId::NewHtmlTemplate);
        QCOMPARE(p.state().lineEnd, line_ends::LineEnd::CrLf);
        QCOMPARE(p.main->statusPanel(3)->text(), QStringLiteral("Windows-1251 · CR LF"));
        p.choose(p.doc(QStringLiteral("new.html")));
        p.run(CommandId::SaveAs);
        QVERIFY(p.readDoc(QStringLiteral("new.html")).contains("\r\n"));
        // With each CR LF pair taken out, an LF that is left would be one without its CR.
        QVERIFY(!p.readDoc(QStringLiteral("new.html")).replace("\r\n", "").contains('\n'));
    }
};

QTEST_MAIN(TestLineEndRoundTrip)
#include "test_line_end_round_trip.moc"
