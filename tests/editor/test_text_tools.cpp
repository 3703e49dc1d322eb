// The menu "Текст"'s tools: case of the selection, blanks removed line by line, statistics.

#include "app/progress_window.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "editor/code_editor.h"
#include "editor/statistics_window.h"
#include "editor/text_tools.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks the text tools at three levels: the string functions alone, a TextTools object with
// recording callbacks in place of the program, and the commands run in a started program. A
// program test makes its own folder and prompter, starts the program on them, fills the editor,
// clears the modified mark and only then runs the command, so what it sees afterwards is the
// command's work. The folder and prompter are declared before the program and so outlive it. The
// settings are written before the start, which reads the folder as it finds it.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
    folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
    return startProgram(folder.folder(), prompter, QString());
}

// Line texts come without their breaks, and a break at the very end opens no further line:
// "a\r\n\r\n" gives "a" and "", not three entries.
QStringList linesOf(const CodeEditor& editor) {
    QStringList lines;
    for (int i = 0; i < editor.lineCount(); ++i)
        lines << editor.line(i);
    return lines;
}

// Selects from offset start, length characters (line breaks count 2).
void select(CodeEditor& editor, int start, int length) {
    // Start before length, since the length counts from the start. For example 2 and 20 in "x
    // <b>Привет, world</b> y" cover the characters 2 to 21, the whole tag pair.
    editor.setSelectionStart(start);
    editor.setSelectionLength(length);
}

} // namespace

class TextToolsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds one text and both expected results, so a single row proves what changes and
    // what stays in either direction.
    void caseChangesLatinLettersOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("tag and Cyrillic")
            << QStringLiteral("<b>Привет, world</b>") << QStringLiteral("<B>Привет, WORLD</B>")
            << QStringLiteral("<b>Привет, world</b>");
        // "AbZz" has both ends of the Latin range in both cases, while the Cyrillic letters must
        // come through whatever their case.
        QTest::newRow("Cyrillic capitals stay")
            << QStringLiteral("ПРИВЕТ Мир AbZz") << QStringLiteral("ПРИВЕТ Мир ABZZ")
            << QStringLiteral("ПРИВЕТ Мир abzz");
        // The four signs are the direct neighbours of the letter ranges: "@" before "A", "[" after
        // "Z", "`" before "a", "{" after "z". A range one too wide would turn "`" into "@" or "{"
        // into "[".
        QTest::newRow("Latin-1 letters stay")
            << QStringLiteral("éàü[`{@") << QStringLiteral("éàü[`{@") << QStringLiteral("éàü[`{@");
        // A selection may span lines, so CR and LF have to pass through unchanged.
        QTest::newRow("line breaks")
            << QStringLiteral("a\r\nB") << QStringLiteral("A\r\nB") << QStringLiteral("a\r\nb");
    }
    void caseChangesLatinLettersOnly() {
        // QFETCH finds the column by the variable's name: renaming one means renaming the other in
        // the data function too.
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(text_tools::toUpperLatin(text), upper);
        QCOMPARE(text_tools::toLowerLatin(text), lower);
    }

    // Both functions get the same line, which shows how they differ: trimming touches only the
    // ends, collapsing only shortens runs of spaces and leaves one space even at the ends.
    void perLineFunctions_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("collapsed");
        QTest::newRow("spaces around") << "  a  "
                                       << "a"
                                       << " a ";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("tab became spaces") << "    b"
                                           << "b"
                                           << " b";
        QTest::newRow("runs inside") << "a    b  c"
                                     << "a    b  c"
                                     << "a b c";
        QTest::newRow("one leading space") << " a"
                                           << "a"
                                           << " a";
        // Trimming takes everything up to the space character, so \x01 and \x1f go with the space
        // after them. \x7f lies above that and stops the trimming from the right, which keeps the
        // space before it. Collapsing changes nothing, as no two spaces are adjacent.
        QTest::newRow("control characters") << "\x01\x1f x \x7f"
                                            << "x \x7f"
                                            << "\x01\x1f x \x7f";
        // A line of blanks alone trims to an empty line. Its two spaces are parted by \x02, so
        // they are no run to collapse.
        QTest::newRow("all blank") << " \x02 "
                                   << ""
                                   << " \x02 ";
        // \xc2\xa0 is the no-break space in UTF-8. Two of them followed by an ordinary space still
        // make no run for collapsing.
        QTest::newRow("only spaces count")
            << QString::fromUtf8("a\xc2\xa0\xc2\xa0 b") << QString::fromUtf8("a\xc2\xa0\xc2\xa0 b")
            << QString::fromUtf8("a\xc2\xa0\xc2\xa0 b");
    }
    void perLineFunctions() {
        QFETCH(QString, line);
        QFETCH(QString, trimmed);
        QFETCH(QString, collapsed);
        QCOMPARE(text_tools::trimBlanks(line), trimmed);
        QCOMPARE(text_tools::collapseSpaces(line), collapsed);
    }

    void upperCaseIsOneUndoStepAndMarksTheDocument() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& editor = *w->editor();
        editor.setEditorText(QStringLiteral("x <b>Привет, world</b> y"));
        // Filling the editor may set the mark too, so it is cleared here; otherwise the check
        // below could pass without the command.
        w->document().documentModified.set(false);
        select(editor, 2, 20);
        w->commands().run(CommandId::UpperCase);
        QCOMPARE(editor.line(0), QStringLiteral("x <B>Привет, WORLD</B> y"));
        QCOMPARE(editor.selectionLength(), 0);
        // The caret ends where the selection ended: 2 + 20 = 22.
        QCOMPARE(editor.caretColumn(), 22);
        QVERIFY(w->document().documentModified);
        // One undo has to bring back the whole selection, so the replacement must stay a single
        // undo step.
        editor.undo();
        QCOMPARE(editor.line(0), QStringLiteral("x <b>Привет, world</b> y"));
    }

    // With nothing selected the command still goes through the edit path: the text stays, yet
    // textEdited comes once and the document counts as modified.
    void lowerCaseWithoutSelectionOnlyMarksTheDocument() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& editor = *w->editor();
        editor.setEditorText(QStringLiteral("ABC"));
        editor.setCaretColumn(1);
        w->document().documentModified.set(false);
        // Made after the text is set, so the signals of the preparation are not counted.
        QSignalSpy edits(&editor, &CodeEditor::textEdited);
        w->commands().run(CommandId::LowerCase);
        // The editor's text reads back with a closing line break even when it was set without one.
        QCOMPARE(editor.editorText(), QStringLiteral("ABC\r\n"));
        QCOMPARE(edits.count(), 1);
        QVERIFY(w->document().documentModified);
    }

    void spaceToolsWorkLineByLine_data() {
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("column"); // where the caret, at column 2 of line 0, ends
        // The caret stood at column 2, but the trimmed line "a" is one character long, so it ends
        // at column 1. The tab before "b" is blank as well and goes.
        QTest::newRow("trim") << CommandId::TrimLines << "  a  \r\n\r\n\tb"
                              << QStringList{"a", "", "b"} << 1;
        // "a b c" is still longer than 2, so the caret keeps its column. The text's last break
        // adds no fourth line.
        QTest::newRow("double spaces") << CommandId::RemoveDoubleSpaces << "a    b  c\r\n a\r\n\r\n"
                                       << QStringList{"a b c", " a", ""} << 2;
    }
    void spaceToolsWorkLineByLine() {
        QFETCH(CommandId, command);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(int, column);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& editor = *w->editor();
        editor.setEditorText(text);
        const int count = editor.lineCount();
        // Taken from the editor, not from the row: the archive copy holds the text as the editor
        // gives it, closing break included.
        const QString before = editor.editorText();
        editor.setCaretColumn(2);
        w->document().documentModified.set(false);
        QSignalSpy edits(&editor, &CodeEditor::textEdited);
        // The bar belongs to the progress window, which exists before it is shown; its maximum can
        // therefore be read after the window has closed.
        QProgressBar* bar = w->windows().progress()->bar();

        w->commands().run(command);

        QCOMPARE(linesOf(editor), lines);
        QCOMPARE(edits.count(), count); // the change handler ran once per line
        QVERIFY(w->document().documentModified);
        QCOMPARE(bar->maximum(), count);
        // The archive copy holds the text as it was, named after the untitled document.
        const QFileInfoList copies =
            QDir(folder.path(QStringLiteral("Archive"))).entryInfoList(QDir::Files);
        // Exactly one copy for the whole run, not one per line.
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0].fileName().endsWith(QStringLiteral(" - Безымянный.html.txt")));
        QCOMPARE(folder.readFile("Archive/" + copies[0].fileName()), cp1251::encode(before));
        QVERIFY(!w->windows().progress()->isVisible());
        QCOMPARE(editor.caretLine(), 0);
        QCOMPARE(editor.caretColumn(), column);
        // Not undoable: the archive copy keeps the previous text.
        editor.undo();
        QCOMPARE(linesOf(editor), lines);
    }

    // Without its folder the archive copy fails, and as the space tools cannot be undone they must
    // then change nothing: no text, no mark, no progress, only a message naming the folder.
    void missingArchiveFolderStopsTheTool() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QVERIFY(QDir(folder.path(QStringLiteral("Archive"))).removeRecursively());
        CodeEditor& editor = *w->editor();
        editor.setEditorText(QStringLiteral("  a  \r\nb    c"));
        w->document().documentModified.set(false);
        QProgressBar* bar = w->windows().progress()->bar();
        // A maximum that a document of two lines would not give, so finding it unchanged proves
        // that the bar was left alone.
        bar->setMaximum(12345);
        w->commands().run(CommandId::TrimLines);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(folder.path(QStringLiteral("Archive"))));
        QCOMPARE(linesOf(editor), (QStringList{"  a  ", "b    c"}));
        QVERIFY(!w->document().documentModified);
        QCOMPARE(bar->maximum(), 12345); // the progress window was never set up

        // Every later run says why it did nothing, even after an earlier failure elsewhere.
        w->commands().run(CommandId::RemoveDoubleSpaces);
        QCOMPARE(prompter.messages.size(), 2);
        w->commands().run(CommandId::TrimLines);
        QCOMPARE(prompter.messages.size(), 3);
        QVERIFY(prompter.messages[2].text.contains(folder.path(QStringLiteral("Archive"))));
        QCOMPARE(linesOf(editor), (QStringList{"  a  ", "b    c"}));
    }

    // The same refusal without the program: the snapshot callback answers false, and neither tool
    // may then show progress, change a line or send a signal.
    void snapshotFailureLeavesEverythingAsItWas() {
        CodeEditor editor;
        editor.setEditorText(QStringLiteral("  a  \r\nb    c"));
        int shown = 0;
        QSignalSpy edits(&editor, &CodeEditor::textEdited);
        // The second argument takes the snapshot and decides whether the tool goes on; the last
        // three show the progress with the line count, move it to a line and close it.
        const TextTools tools(editor, [] { return false; },
                              {[&shown](int) { ++shown; }, [](int) {}, [] {}});
        tools.trimLines();
        tools.removeDoubleSpaces();
        QCOMPARE(linesOf(editor), (QStringList{"  a  ", "b    c"}));
        QCOMPARE(shown, 0);
        QCOMPARE(edits.count(), 0);
    }

    // Callbacks write into one list, so their order is checked and not just that they ran.
    void snapshotComesFirst() {
        CodeEditor editor;
        editor.setEditorText(QStringLiteral("  a"));
        QStringList order;
        const TextTools tools(editor,
                              [&] {
                                  // Reads the line during the snapshot itself: the two leading
                                  // spaces must still be there, hence the three spaces in the
                                  // expected "snapshot of   a".
                                  order << QStringLiteral("snapshot of ") + editor.line(0);
                                  return true;
                              },
                              {[&](int n) { order << QStringLiteral("show %1").arg(n); },
                               [&](int i) { order << QStringLiteral("position %1").arg(i); },
                               [&] { order << QStringLiteral("close"); }});
        tools.trimLines();
        // One line gives one position, counted from 0, between a show with the count 1 and the
        // close.
        QCOMPARE(order, (QStringList{"snapshot of   a", "show 1", "position 0", "close"}));
    }

    void statisticsFigures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("lines");
        QTest::newRow("empty") << ""
                               << "0"
                               << "1";
        // Line breaks are not characters here: 3 + 2 = 5, though the text is 7 long with CR and
        // LF. An empty text still has one line.
        QTest::newRow("abc, de") << "abc\r\nde"
                                 << "5"
                                 << "2";
    }
    void statisticsFigures() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QFETCH(QString, text);
        QFETCH(QString, characters);
        QFETCH(QString, lines);
        w->editor()->setEditorText(text);
        // The window takes its size figure from this panel, so a made-up text proves where it
        // comes from. It is set after the editor's text, lest filling the editor replace it.
        w->statusPanel(1)->setText(QStringLiteral("7,5 КБ."));
        // The figures are carried out of the handler because QCOMPARE contains a bare return,
        // which does not fit in a lambda that returns a number.
        QString shownCharacters, shownLines, size;
        prompter.onWindow(QStringLiteral("TStatystic"), [&](QDialog& dialog) {
            dialog.show();
            auto& window = static_cast<TStatystic&>(dialog);
            shownCharacters = window.charactersText();
            shownLines = window.linesText();
            size = window.sizeText();
            // Closes the window by its own button, and the handler then passes on the result this
            // left.
            dialog.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
            return dialog.result();
        });
        w->commands().run(CommandId::Statistics);
        QCOMPARE(prompter.asked, QStringList{"TStatystic"});
        QCOMPARE(shownCharacters, characters);
        QCOMPARE(shownLines, lines);
        QCOMPARE(size, QStringLiteral("7,5 КБ."));
        QVERIFY(!w->windows().window(QStringLiteral("TStatystic"))->isVisible());
    }

    // Both layout commands have to stay silent here: no window, no message and no modified mark.
    void layoutCommandsShowNothingOffscreen() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->setEditorText(QStringLiteral("a"));
        w->document().documentModified.set(false);
        w->commands().run(CommandId::RussianLayout);
        w->commands().run(CommandId::EnglishLayout);
        QVERIFY(prompter.asked.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!w->document().documentModified);
    }
};

// The macro supplies main with the application object that widgets need. The .moc file has to be
// included after the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object
// code that way.
QTEST_MAIN(TextToolsTest)
#include "test_text_tools.moc"
