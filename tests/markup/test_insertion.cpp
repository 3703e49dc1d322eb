// The insertion procedures and the tag, link, form-element and colour commands on a real editor,
// without the main window.

#include "core/document_state.h"
#include "editor/code_editor.h"
#include "markup/colour_command.h"
#include "markup/insertion_text.h"
#include "markup/markup_inserter.h"
#include "markup/tag_commands.h"
#include "tests/support/scripted_prompter.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A document and where its selection was made: the anchor, then the caret (the end a drag
// leaves the caret at).
struct Scenario {
    // Goes into the name of the test row, so a failing combination says which scenario it was.
    const char* name;
    // Lines without their breaks. An empty list means a document with no text, which differs from
    // a document of one empty line.
    QStringList lines;
    // Lines and columns count from 0. The ends are not put in order: in "selection dragged left"
    // the anchor at 5 lies after the caret at 2, and the expected caret depends on which end is
    // which.
    int anchorLine, anchorColumn, caretLine, caretColumn;
};

// Two rows select the same three characters from opposite ends, because a wrap counts its caret
// step from the caret's end while a fragment goes to the start of the selection whichever way it
// was dragged. The selection ending with a line break has its caret at column 0 of the following
// line.
const Scenario kScenarios[] = {
    {"caret mid-line", {"first line", "0123456789abc", "last"}, 1, 7, 1, 7},
    {"selection dragged right", {"first line", "0123456789abc", "last"}, 1, 2, 1, 5},
    {"selection dragged left", {"first line", "0123456789abc", "last"}, 1, 5, 1, 2},
    {"selection over lines", {"first line", "0123456789abc", "last"}, 0, 6, 2, 2},
    {"selection ending with a line break", {"first line", "0123456789abc", "last"}, 1, 4, 2, 0},
    {"empty document", {}, 0, 0, 0, 0},
};

int offsetOf(const QStringList& lines, int line, int column) {
    int offset = 0;
    for (int i = 0; i < line; ++i)
        offset += int(lines[i].size()) + 2;
    return offset + column;
}

// Expects bare line feeds; a CRLF already in the string would come out with two carriage returns.
QString crlf(QString s) {
    return s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The caret rule for a column past the end of its line: the line is filled with spaces up to the
// column, but never beyond the longest line of the text.
int placeCaret(QString& text, int line, int column) {
    // The text must end with a break: split() then gives an empty last entry, which is dropped
    // here and comes back as the final break when the lines are joined.
    QStringList lines = text.split(QLatin1String("\r\n"));
    lines.removeLast(); // after the last line's break
    int longest = 0;
    for (const QString& l : lines)
        longest = std::max(longest, int(l.size()));
    QString& l = lines[line];
    if (column > l.size()) {
        // longest is at least l.size(), so the capped column cannot fall before the end of the
        // line and the number of spaces cannot be negative. Column 74 on a 63-character line stays
        // 74 with 11 spaces if an 80-character line exists, and becomes 63 with none if the line
        // is itself the longest.
        column = std::min(column, longest);
        l += QString(column - l.size(), QLatin1Char(' '));
    }
    // The caller's text is rewritten too, since the filled-in spaces are part of what the editor
    // should hold afterwards.
    text = lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    return column;
}

// An editor and a document state with the inserter that works on both; htmlSwitches counts the
// calls of the callback given to the inserter.
struct Fixture {
    CodeEditor editor;
    DocumentState document;
    int htmlSwitches = 0;
    // Has to come after the editor and the document, which it is built from. Its callback holds
    // the address of this object, so a Fixture must stay in one place while it is used.
    MarkupInserter inserter{editor, document, [this] { ++htmlSwitches; }};

    explicit Fixture(const QStringList& lines = {}) {
        // A list with entries gets a break after its last line as well, so one empty string gives
        // an empty line while an empty list gives no text.
        editor.setEditorText(lines.isEmpty() ? QString()
                                             : lines.join(QLatin1String("\r\n")) + "\r\n");
    }
    void select(const Scenario& s) {
        editor.setSelection(s.anchorLine, s.anchorColumn, s.caretLine, s.caretColumn);
        // With both ends equal the caret is placed outright as well, so the case counts as a caret
        // with no selection.
        if (s.anchorLine == s.caretLine && s.anchorColumn == s.caretColumn)
            editor.setCursorPosition(s.caretLine, s.caretColumn);
    }
};

// Returns a pointer into the table, so the table must outlive the caller's use of it. Null means
// that the command is not a wrap, which runCommand() takes as the cue to look among the fragments.
const tag_commands::Wrap* wrapRow(CommandId id) {
    for (const auto& row : tag_commands::wrapCommands())
        if (row.id == id)
            return &row;
    return nullptr;
}

const tag_commands::Fragment* fragmentRow(CommandId id) {
    for (const auto& row : tag_commands::fragmentCommands())
        if (row.id == id)
            return &row;
    return nullptr;
}

// The colour command is in neither table and has to be run through ColourCommand instead. QFAIL
// marks the test as failed but returns only from this function, so the calling test carries on.
void runCommand(CommandId id, const MarkupInserter& inserter) {
    if (const auto* w = wrapRow(id))
        tag_commands::run(*w, inserter);
    else if (const auto* f = fragmentRow(id))
        tag_commands::run(*f, inserter);
    else
        QFAIL("no such command");
}

// Records the colour each chooser opens on.
class ColourPrompter : public ScriptedPrompter {
public:
    QList<QColor> initials;
    // The opening colour is noted before the base class is asked, so it is on record whatever the
    // answer, a cancel included.
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override {
        initials.append(initial);
        return ScriptedPrompter::chooseColor(parent, initial);
    }
};

} // namespace

// Qt Test runs each private slot as a test. Where a slot of the same name with _data exists, it
// runs first, and the test is repeated for each of its rows; the names and types given to QFETCH
// must match the columns added there. The tests build their own Fixture, so no editor state passes
// from one to the next.
class InsertionTest : public QObject {
    Q_OBJECT

private slots:
    void commandTablesHoldEveryCommandOnce() {
        QList<int> ids;
        for (const auto& row : tag_commands::wrapCommands())
            ids << commandNumber(row.id);
        for (const auto& row : tag_commands::fragmentCommands())
            ids << commandNumber(row.id);
        // Both tables are pooled and sorted, so a number that is missing, listed twice or present
        // in both tables makes the lists differ, while the order of the rows does not matter.
        std::sort(ids.begin(), ids.end());
        QList<int> expected;
        for (int id = 17; id <= 35; ++id)
            if (id != 32) // the colour command has a dialog
                expected << id;
        expected << 71 << 72 << 73;
        for (int id = 76; id <= 89; ++id)
            expected << id;
        QCOMPARE(ids, expected);
    }

    // A typo in a constant changes its length: each opening is N long (the table's is 73 with
    // N = 74), each fragment as long as listed, and every step is +2 or -2.
    void constantLengthsMatchTheirCounts() {
        for (const auto& row : tag_commands::wrapCommands()) {
            const int length = int(QString::fromUtf8(row.opening).size());
            // A line break in the opening counts as one character here, so the table's three lines
            // give 63 + 1 + 4 + 1 + 4 = 73.
            QCOMPARE(length, row.id == CommandId::InsertTable ? 73 : row.stepWithoutSelection);
            QVERIFY(row.stepWithSelection == 2 || row.stepWithSelection == -2);
        }
        QCOMPARE(int(QString::fromUtf8(wrapRow(CommandId::InsertTable)->closing).size()), 20);
        // Keyed by command number. A number not listed reads back as 0, so a new fragment with any
        // text fails the comparison until its length is added.
        const QHash<int, int> fragmentLengths = {
            {18, 4},  {19, 6},  {34, 17}, {77, 36}, {78, 40}, {80, 40},
            {81, 37}, {82, 38}, {83, 38}, {84, 37}, {88, 37}, {89, 27},
        };
        for (const auto& row : tag_commands::fragmentCommands())
            QCOMPARE(int(QString::fromUtf8(row.fragment).size()),
                     fragmentLengths.value(commandNumber(row.id)));
        // Bold, italic, the alignments and the font-size increase step into the closing tag.
        const QSet<int> plusTwo = {21, 22, 23, 24, 25, 26, 28};
        // Commands outside the set, the table among them, must step back by 2. A new wrap with a
        // step of +2 needs its number added above.
        for (const auto& row : tag_commands::wrapCommands())
            QCOMPARE(row.stepWithSelection, plusTwo.contains(commandNumber(row.id)) ? 2 : -2);
    }

    void wrapCommands_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<int>("scenario");
        // Crosses the wrap commands with the scenarios. Only the index of the scenario goes into
        // the row; the test looks up the rest in kScenarios.
        for (const auto& row : tag_commands::wrapCommands())
            for (int s = 0; s < int(std::size(kScenarios)); ++s)
                QTest::addRow("Action%d, %s", commandNumber(row.id), kScenarios[s].name)
                    << row.id << s;
    }

    // Works out the expected text and caret without the inserter, from the text before the
    // command, the two offsets and the constants of the row, and compares them with the editor.
    void wrapCommands() {
        QFETCH(CommandId, id);
        QFETCH(int, scenario);
        const tag_commands::Wrap& row = *wrapRow(id);
        const Scenario& s = kScenarios[scenario];
        Fixture f(s.lines);
        f.select(s);
        // Has to be read before the command runs. The offsets p and n index into it, so offsetOf()
        // must count breaks the way the editor's text holds them.
        const QString before = f.editor.editorText();
        const int a = offsetOf(s.lines, s.anchorLine, s.anchorColumn);
        const int c = offsetOf(s.lines, s.caretLine, s.caretColumn);
        const int p = std::min(a, c), n = std::abs(a - c);
        const QString opening = QString::fromUtf8(row.opening);

        tag_commands::run(row, f.inserter);

        // With nothing selected n is 0 and the two tags meet at the caret. The constants go
        // through crlf() because the table's contain bare line feeds.
        QString expected = before.left(p) + crlf(opening) + before.mid(p, n) +
                           crlf(QString::fromUtf8(row.closing)) + before.mid(p + n);
        // Matters for the empty document only: the other scenarios already end with a break, and
        // the editor is expected to hold one once there is text.
        if (expected.isEmpty() || !expected.endsWith(QLatin1String("\r\n")))
            expected += QLatin1String("\r\n");
        // With a selection the column is counted from the caret's end of it. Bold, with an opening
        // of 3 and a step of +2, gives 5 + 3 + 2 = 10 when dragged right to column 5, but 2 + 3 +
        // 2 = 7 when dragged left to column 2. Without a selection only the other step is added: 7
        // + 3 = 10.
        const int target = n > 0 ? s.caretColumn + int(opening.size()) + row.stepWithSelection
                                 : s.caretColumn + row.stepWithoutSelection;
        // Must come before the texts are compared, because it may add spaces to expected. The
        // caret keeps its line number even when the opening brings line breaks of its own.
        const int column = placeCaret(expected, s.caretLine, target);
        QCOMPARE(f.editor.editorText(), expected);
        QCOMPARE(f.editor.caretLine(), s.caretLine);
        QCOMPARE(f.editor.caretColumn(), column);
        QCOMPARE(f.editor.selectionLength(), 0);
        QVERIFY(f.document.documentModified);
        // One call for the whole command, not one for each tag.
        QCOMPARE(f.htmlSwitches, 1);
    }

    void fragmentCommands_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<int>("scenario");
        for (const auto& row : tag_commands::fragmentCommands())
            for (int s = 0; s < int(std::size(kScenarios)); ++s)
                QTest::addRow("Action%d, %s", commandNumber(row.id), kScenarios[s].name)
                    << row.id << s;
    }

    void fragmentCommands() {
        QFETCH(CommandId, id);
        QFETCH(int, scenario);
        // The id was taken from the fragment table, so the row exists and is used without a null
        // check.
        const QString fragment = QString::fromUtf8(fragmentRow(id)->fragment);
        const Scenario& s = kScenarios[scenario];
        Fixture f(s.lines);
        f.select(s);
        const QString before = f.editor.editorText();
        const int a = offsetOf(s.lines, s.anchorLine, s.anchorColumn);
        const int c = offsetOf(s.lines, s.caretLine, s.caretColumn);
        const int p = std::min(a, c), n = std::abs(a - c);
        const bool anchorFirst = a <= c;
        const int startLine = anchorFirst ? s.anchorLine : s.caretLine;
        const int startColumn = anchorFirst ? s.anchorColumn : s.caretColumn;

        runCommand(id, f.inserter);

        // Breaks are not converted here. The column check below adds the whole length of the
        // fragment to one line, so it holds only for fragments without line breaks.
        QString expected = before.left(p) + fragment + before.mid(p + n);
        if (!expected.endsWith(QLatin1String("\r\n")))
            expected += QLatin1String("\r\n");
        QCOMPARE(f.editor.editorText(), expected);
        QCOMPARE(f.editor.caretLine(), startLine);
        QCOMPARE(f.editor.caretColumn(), startColumn + int(fragment.size()));
        QCOMPARE(f.editor.selectionLength(), 0);
        QVERIFY(f.document.documentModified);
        QCOMPARE(f.htmlSwitches, 1);
    }

    // The cases the commands' descriptions single out. Each starts on "0123456789abc" with the
    // caret at `caret` and, when `anchor` differs, the selection anchor there.
    void edgeCases_data() {
        using enum CommandId;
        QTest::addColumn<QList<CommandId>>("commands");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        // Here line is the whole expected document without its final break, and column the caret
        // in it. The text is read as UTF-8 because the submit button has a Cyrillic label.
        const auto row = [](const char* name, QList<CommandId> commands, int anchor, int caret,
                            const char* line, int column) {
            QTest::newRow(name) << commands << anchor << caret << QString::fromUtf8(line) << column;
        };
        row("bold at column 7", {Bold}, 7, 7, "0123456<b></b>789abc", 10);
        // 5 + 3 + 2 = 10 is two characters into the closing tag. Underline below has a step of -2
        // and ends at 5 + 3 - 2 = 6, after the first selected character.
        row("bold over abc", {Bold}, 2, 5, "01<b>234</b>56789abc", 10);
        row("underline over abc", {Underline}, 2, 5, "01<u>234</u>56789abc", 6);
        // The second run starts at column 10, between the tags of the first, so the pairs nest and
        // the caret moves on to 13.
        row("bold twice", {Bold, Bold}, 7, 7, "0123456<b><b></b></b>789abc", 13);
        row("two html spaces", {InsertHtmlSpace, InsertHtmlSpace}, 7, 7,
            "0123456&nbsp;&nbsp;789abc", 19);
        row("comment", {InsertComment}, 0, 0, "<!---->0123456789abc", 4);
        row("document link", {InsertLink}, 0, 0, R"(<A Href=""></A>0123456789abc)", 11);
        // The opening is 18 characters long, and 6 + 18 - 2 = 22 lies in the middle of the four
        // selected characters.
        row("mail link over 4 characters", {InsertMailLink}, 2, 6,
            R"(01<a href="mailto:">2345</A>6789abc)", 22);
        // The selected characters are gone and the caret stands after the 17 that replaced them: 2
        // + 17 = 19.
        row("fragment over abc", {InsertHorizontalLine}, 2, 5, R"(01<Hr Width="100%">56789abc)",
            19);
        row("text field over 4 characters", {FormTextField}, 0, 4,
            R"(<Input Type="text" Name="" Value="">456789abc)", 36);
        // With no selection the caret moves by the length of the opening, 3 + 25 = 28, and stops
        // between the two tags.
        row("drop-down list", {FormDropDownList}, 3, 3,
            R"(012<Select Size="1" Name=""></Select>3456789abc)", 28);
        row("list option over 6 characters", {FormListItem}, 0, 6,
            R"(<Option Value="">012345</Option>6789abc)", 21);
        row("font", {InsertFont}, 0, 0, R"(<font color="" size=""></font>0123456789abc)", 23);
        row("form", {FormElement}, 0, 0, R"(<Form Action="" Method="Post"></Form>0123456789abc)",
            30);
        // A Cyrillic letter counts as one column: the fragment is 38 characters long, and 13 + 38
        // = 51 is the end of the line.
        row("submit", {FormSubmitButton}, 13, 13,
            R"(0123456789abc<Input Type="submit" Value="Добавить">)", 51);
    }

    void edgeCases() {
        QFETCH(QList<CommandId>, commands);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, line);
        QFETCH(int, column);
        Fixture f({QStringLiteral("0123456789abc")});
        f.editor.setSelection(0, anchor, 0, caret);
        if (anchor == caret)
            f.editor.setCursorPosition(0, caret);
        // The caret is not set again between commands, so a later command starts where the one
        // before it left the caret.
        for (CommandId id : commands)
            runCommand(id, f.inserter);
        QCOMPARE(f.editor.editorText(), line + QLatin1String("\r\n"));
        QCOMPARE(f.editor.caretLine(), 0);
        QCOMPARE(f.editor.caretColumn(), column);
        QCOMPARE(f.editor.selectionLength(), 0);
    }

    // Five lines; the caret stays on the first and is 74 columns on, filled with spaces when a
    // longer line allows it, else at the longest line's length.
    void tableSkeleton_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("spaces");
        // Column 74 is past the 63 characters of the first line, and no other line of the skeleton
        // is longer, so the caret stops at 63 and nothing is filled in.
        QTest::newRow("empty document") << QStringList{} << 63 << 0;
        // The longer line allows the full 74 columns, which takes 74 - 63 = 11 spaces.
        QTest::newRow("under an 80-character line")
            << QStringList{"", QString(80, QLatin1Char('x'))} << 74 << 11;
    }

    void tableSkeleton() {
        QFETCH(QStringList, lines);
        QFETCH(int, column);
        QFETCH(int, spaces);
        Fixture f(lines);
        f.editor.setCursorPosition(0, 0);
        runCommand(CommandId::InsertTable, f.inserter);
        const QString head = R"(<Table Width="100%" Border="0" CellSpacing="0" CellPadding="2">)";
        QCOMPARE(f.editor.line(0), head + QString(spaces, QLatin1Char(' ')));
        QCOMPARE(f.editor.line(1), QStringLiteral("<Tr>"));
        QCOMPARE(f.editor.line(2), QStringLiteral("<Td></Td>"));
        QCOMPARE(f.editor.line(3), QStringLiteral("</Tr>"));
        QCOMPARE(f.editor.line(4), QStringLiteral("</Table>"));
        // The last line of the skeleton runs on into the rest of the document's first line, so
        // only the lines after the first add to the five: 5 + 1 in the second row. max() keeps the
        // empty document, with no lines at all, at 5.
        QCOMPARE(f.editor.lineCount(), 5 + std::max(int(lines.size()) - 1, 0));
        QCOMPARE(f.editor.caretLine(), 0);
        QCOMPARE(f.editor.caretColumn(), column);
    }

    // Ctrl+Z takes a whole-text write back in one step (spaces the caret filled in included);
    // the deletion of a fragment command's selection is a step of its own.
    void undoSteps_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<QStringList>("afterEachUndo");
        const QByteArray doc = "one\r\ntwo\r\n";
        const QString original = QString::fromLatin1(doc);
        // Longer than the 74 columns the caret asks for, so that the write to be undone includes
        // filled-in spaces.
        const QByteArray longDoc = QByteArray(80, 'x') + "\r\ntwo\r\n";
        QTest::newRow("bold") << doc << CommandId::Bold << QStringList{original};
        QTest::newRow("table, caret filling spaces")
            << longDoc << CommandId::InsertTable << QStringList{QString::fromLatin1(longDoc)};
        QTest::newRow("colour") << doc << CommandId::ChooseColour << QStringList{original};
        // The first undo gives the state between the two steps, with "two" deleted and no fragment
        // in its place; the second brings the selected text back.
        QTest::newRow("line break")
            << doc << CommandId::InsertLineBreak << QStringList{"one\r\n\r\n", original};
    }

    void undoSteps() {
        QFETCH(QByteArray, document);
        QFETCH(CommandId, id);
        QFETCH(QStringList, afterEachUndo);
        Fixture f;
        f.editor.loadLines(document);
        f.editor.setSelection(1, 0, 1, 3);
        ScriptedPrompter prompter;
        // Queued for all rows, though only the colour row opens the chooser.
        prompter.answerColor(QColor(Qt::white));
        ColourCommand colour(f.inserter, prompter, nullptr);
        if (id == CommandId::ChooseColour)
            colour.run();
        else
            runCommand(id, f.inserter);
        if (id == CommandId::InsertTable)
            QCOMPARE(f.editor.caretColumn(), 74); // 73 - 2 past column 3, spaces filled in
        // Each listed text takes exactly one undo, and the last one is the original, so a row also
        // fixes how many steps its command may leave behind.
        for (const QString& text : afterEachUndo) {
            f.editor.undo();
            QCOMPARE(f.editor.editorText(), text);
        }
    }

    void wholeTextWriteRaisesNoChangeNotification() {
        Fixture f({QStringLiteral("abc")});
        int edits = 0;
        QObject::connect(&f.editor, &CodeEditor::textEdited, [&edits] { ++edits; });
        runCommand(CommandId::Bold, f.inserter);
        runCommand(CommandId::InsertLineBreak, f.inserter);
        // With nothing selected there is no deletion, so neither command may report an edit.
        QCOMPARE(edits, 0);
        f.editor.setSelection(0, 0, 0, 3);
        runCommand(CommandId::InsertLineBreak,
                   f.inserter); // the deletion of the selection is an ordinary edit
        QCOMPARE(edits, 1);
    }

    // Clicks of the palette: each reference goes in before the selection, which stays.
    void insertAtSelectionStart_data() {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("selectionStart");
        // 3 + 6 + 5 = 14: the second reference follows the first because the selection start has
        // moved past it.
        QTest::newRow("nothing selected, two in a row") << 3 << 3 << "abc&#161;&#176xyz" << 14;
        QTest::newRow("abc selected") << 0 << 3 << "&#161;&#176abcxyz" << 11;
        // The same result as in the row above: the insertion goes to the earlier end of the
        // selection, not to the anchor.
        QTest::newRow("abc selected from its end") << 3 << 0 << "&#161;&#176abcxyz" << 11;
    }

    void insertAtSelectionStart() {
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, line);
        QFETCH(int, selectionStart);
        Fixture f({QStringLiteral("abcxyz")});
        f.editor.setSelection(0, anchor, 0, caret);
        if (anchor == caret)
            f.editor.setCursorPosition(0, caret);
        const QString selected = f.editor.selectedText();
        f.inserter.InsertAtSelectionStart(QStringLiteral("&#161;"));
        f.inserter.InsertAtSelectionStart(QStringLiteral("&#176"));
        QCOMPARE(f.editor.editorText(), line + QLatin1String("\r\n"));
        QCOMPARE(f.editor.selectionStart(), selectionStart);
        QCOMPARE(f.editor.selectedText(), selected);
        QVERIFY(f.document.documentModified);
        // Unlike the tag commands, this insertion does not call the callback, though it does mark
        // the document as modified.
        QCOMPARE(f.htmlSwitches, 0);
    }

    // Line breaks and tabs of the text count as the editor will hold them.
    void insertAtSelectionStartCountsTheTextAsWritten() {
        Fixture f({QStringLiteral("abc")});
        f.editor.setSelection(0, 1, 0, 2);
        // These 5 characters become 9 in the editor, as the line feed turns into two characters
        // and the tab into four spaces. If the selection were moved on by 5, it would no longer
        // cover the "b".
        f.inserter.InsertAtSelectionStart(QStringLiteral("x\ny\tz"));
        QCOMPARE(f.editor.editorText(), QStringLiteral("ax\r\ny    zbc\r\n"));
        QCOMPARE(f.editor.selectedText(), QStringLiteral("b"));
    }

    // A character the editor keeps as "&#N;" is counted as the reference: the caret goes after it.
    void caretGoesPastConvertedCharacters() {
        Fixture f({QStringLiteral("ab")});
        f.editor.setCursorPosition(0, 1);
        f.inserter.InsertFragment(QStringLiteral("12時34"));
        QCOMPARE(f.editor.editorText(), QStringLiteral("a12&#26178;34b\r\n"));
        // 1 + 2 + 8 + 2 = 13, as the reference takes 8 columns where the inserted text had one
        // character.
        QCOMPARE(f.editor.caretColumn(), 13);

        Fixture g({QStringLiteral("ab")});
        g.editor.setSelection(0, 0, 0, 1);
        // With both steps 0 the caret moves by the length of the opening alone, so the check shows
        // how that length is counted.
        g.inserter.WrapSelection(QStringLiteral("<時>"), QStringLiteral("</時>"), 0, 0);
        QCOMPARE(g.editor.caretColumn(), 10 + 1); // after the opening reference and the "a"
    }

    // A UTF-8 document holds every character as itself: nothing becomes "&#N;".
    void editorHoldingAnyCharacterTakesThemUnchanged() {
        Fixture f({QStringLiteral("ab")});
        f.editor.setCharacters(editor_text::Characters::Any);
        f.editor.setCursorPosition(0, 1);
        f.inserter.InsertFragment(QStringLiteral("12時34"));
        QCOMPARE(f.editor.editorText(), QStringLiteral("a12時34b\r\n"));
        // 1 + 5 = 6, against 13 when the same text has to be converted.
        QCOMPARE(f.editor.caretColumn(), 6);

        f.editor.setSelection(0, 0, 0, 1);
        f.inserter.WrapSelection(QStringLiteral("<時>"), QStringLiteral("</時>"), 0, 0);
        QCOMPARE(f.editor.editorText(), QStringLiteral("<時>a</時>12時34b\r\n"));
        QCOMPARE(f.editor.caretColumn(), 3 + 1);

        f.editor.setCursorPosition(0, 0);
        // The tab still becomes four spaces: the setting affects which characters are kept, not
        // how tabs are written.
        f.inserter.InsertAtSelectionStart(QStringLiteral("ü\tü"));
        QCOMPARE(f.editor.editorText(), QStringLiteral("ü    ü<時>a</時>12時34b\r\n"));

        f.editor.setSelection(0, 0, 0, 1);
        // Replaces the first character, then adds an empty line and the new text at the end. Both
        // ways of writing must keep the characters as well.
        f.inserter.replaceSelectionInText(QStringLiteral("☺"));
        f.inserter.appendAfterEmptyLine(QStringLiteral("時"));
        QCOMPARE(f.editor.editorText(), QStringLiteral("☺    ü<時>a</時>12時34b\r\n\r\n時\r\n"));
    }

    // A character beyond U+FFFF is one character for the editor but two units of its text: an
    // insertion after it must neither split it nor land one place off.
    void charactersBeyondTheBasicPlaneInAUtf8Document() {
        const QString smile = QStringLiteral("\U0001F600");
        // Returned by pointer because the inserter's callback holds the address of the Fixture.
        // The character setting comes before the text, so the editor can already hold the smiles
        // when they arrive.
        auto fixture = [&] {
            auto f = std::make_unique<Fixture>();
            f->editor.setCharacters(editor_text::Characters::Any);
            f->editor.setEditorText("a" + smile + "b" + smile + "c\r\n");
            return f;
        };
        auto f = fixture();
        f->editor.setCursorPosition(0, 2); // after the first smile
        // Column 2 is position 3 in the string, since the smile before it takes two units; an
        // insertion at 2 would cut that smile in half.
        f->inserter.InsertAtSelectionStart(QStringLiteral("X") + smile);
        QCOMPARE(f->editor.editorText(), "a" + smile + "X" + smile + "b" + smile + "c\r\n");
        // Counted in the editor's characters: a, smile, X and smile make 4, although they fill 6
        // units of the string.
        QCOMPARE(f->editor.selectionStart(), 4);

        f = fixture();
        f->editor.setSelection(0, 2, 0, 4); // "b" and the second smile
        // Columns 2 to 4 are units 3 to 6, so both the start and the length of the selection have
        // to be converted.
        f->inserter.WrapSelection(QStringLiteral("<i>"), QStringLiteral("</i>"), 0, 0);
        QCOMPARE(f->editor.editorText(), "a" + smile + "<i>b" + smile + "</i>c\r\n");

        f = fixture();
        f->editor.setCursorPosition(0, 4);
        f->inserter.InsertFragment(smile + "!");
        QCOMPARE(f->editor.editorText(), "a" + smile + "b" + smile + smile + "!c\r\n");
        QCOMPARE(f->editor.caretColumn(), 6);

        f = fixture();
        // One selected character, but two units to take out; removing just one would leave half a
        // pair in the text.
        f->editor.setSelection(0, 1, 0, 2);
        f->inserter.replaceSelectionInText(QStringLiteral("="));
        QCOMPARE(f->editor.editorText(), "a=b" + smile + "c\r\n");
        QCOMPARE(f->editor.selectionStart(), 2);
    }

    void colourCommand_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("result");
        QTest::newRow("white at the caret") << "ab" << 1 << 1 << QColor(Qt::white) << "a#FFFFFFb";
        QTest::newRow("red selected") << "a red b" << 2 << 5 << QColor(Qt::red) << "a #FF0000 b";
        // Three different components, so a swap of red and blue would show.
        QTest::newRow("digit pairs red first")
            << "" << 0 << 0 << QColor(0x12, 0x34, 0x56) << "#123456";
        QTest::newRow("upper-case digits")
            << "x" << 1 << 1 << QColor(0xab, 0xcd, 0xef) << "x#ABCDEF";
        // Given as hue, saturation and value, so the result is right only if the red, green and
        // blue components are derived from it.
        QTest::newRow("hsv colour") << "" << 0 << 0 << QColor::fromHsv(0, 255, 255) << "#FF0000";
    }

    void colourCommand() {
        QFETCH(QString, line);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QColor, colour);
        QFETCH(QString, result);
        Fixture f({line});
        f.editor.setSelection(0, anchor, 0, caret);
        if (anchor == caret)
            f.editor.setCursorPosition(0, caret);
        ScriptedPrompter prompter;
        prompter.answerColor(colour);
        ColourCommand command(f.inserter, prompter, nullptr);
        command.run();
        QCOMPARE(f.editor.editorText(), result + QLatin1String("\r\n"));
        QCOMPARE(f.editor.selectionLength(), 0);
        // The hash sign and six digits are 7 characters, counted from the start of the replaced
        // selection: 2 + 7 = 9 for "red".
        QCOMPARE(f.editor.caretColumn(), std::min(anchor, caret) + 7);
        QVERIFY(f.document.documentModified);
        QCOMPARE(f.htmlSwitches, 1);
    }

    void colourCancelChangesNothing() {
        Fixture f({QStringLiteral("a red b")});
        f.editor.setSelection(0, 2, 0, 5);
        ScriptedPrompter prompter;
        // An empty answer is a cancelled chooser. The command must then stop before it touches the
        // selection, the modified mark or the callback.
        prompter.answerColor(std::nullopt);
        ColourCommand command(f.inserter, prompter, nullptr);
        command.run();
        QCOMPARE(f.editor.editorText(), QStringLiteral("a red b\r\n"));
        QCOMPARE(f.editor.selectedText(), QStringLiteral("red"));
        QVERIFY(!f.document.documentModified);
        QCOMPARE(f.htmlSwitches, 0);
    }

    void colourChooserStartsOnBlackThenOnTheLastColour() {
        Fixture f;
        ColourPrompter prompter;
        prompter.answerColor(QColor(0x12, 0x34, 0x56));
        // The second run is cancelled. The third is there only to show that the cancel did not
        // change the colour the chooser opens on.
        prompter.answerColor(std::nullopt);
        ColourCommand command(f.inserter, prompter, nullptr);
        command.run();
        command.run();
        command.run();
        QCOMPARE(prompter.initials,
                 (QList<QColor>{Qt::black, QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)}));
    }

    void textArithmetic() {
        using namespace insertion_text;
        // The CRLF pair must stay one break, while a lone carriage return or line feed is widened
        // to a full one.
        QCOMPARE(editorForm(u"a\r\nb\rc\nd\te"), QStringLiteral("a\r\nb\r\nc\r\nd    e"));
        // The euro sign stays as it is, but U+4E2D, 20013 in decimal, becomes its reference.
        QCOMPARE(editorForm(u"\u20AC\u4E2D"), QStringLiteral("\u20AC&#20013;"));
        const auto wrap = [](const char* text, int p, int n) {
            return wrapped(QString::fromLatin1(text), p, n, u"<", u">");
        };
        QCOMPARE(wrap("abcd", 1, 2), QStringLiteral("a<bc>d"));
        QCOMPARE(wrap("abcd", 0, 4), QStringLiteral("<abcd>"));
        QCOMPARE(wrap("", 0, 0), QStringLiteral("<>"));
        // Position 5 is brought down to the end at 2, and as nothing follows it the length 3
        // becomes 0.
        QCOMPARE(wrap("ab", 5, 3), QStringLiteral("ab<>")); // kept inside the text
        QCOMPARE(replaced(QStringLiteral("a red b"), 2, 3, u"#FF0000"),
                 QStringLiteral("a #FF0000 b"));
        // Here the new text is shorter than the old, 3 characters for 6, where the case before
        // grew from 3 to 7; the rest of the string has to move either way.
        QCOMPARE(replaced(QStringLiteral("a yellow b"), 2, 6, u"#F0"), QStringLiteral("a #F0 b"));
        QCOMPARE(replaced(QStringLiteral("abc"), 0, 3, u""), QString());
        QCOMPARE(inserted(QStringLiteral("ab"), 1, u"x"), QStringLiteral("axb"));
        // Copies of a QString share their data until one is written to, so an insertion working
        // directly on the shared data would show up in this string.
        const QString shared = QStringLiteral("abc");
        QCOMPARE(inserted(shared, 0, u"x"), QStringLiteral("xabc"));
        QCOMPARE(shared, QStringLiteral("abc")); // a shared string is copied, not changed
        QCOMPARE(lineStart(u"ab\r\ncd\r\n", 0), 0);
        QCOMPARE(lineStart(u"ab\r\ncd\r\n", 1), 4);
        QCOMPARE(lineStart(u"ab\r\ncd\r\n", 2), 8);
        QCOMPARE(lineStart(u"ab\r\ncd\r\n", 9), 8);
        QCOMPARE(htmlColour(0x12, 0x34, 0x56), QStringLiteral("#123456"));
        // The arguments are the caret's column, whether there is a selection, the length of the
        // opening, and the steps with and without a selection. So 5 + 3 + 2 = 10 and 5 + 3 - 2 =
        // 6, but 7 + 3 = 10 from the last step alone.
        static_assert(wrapCaretColumn(5, true, 3, 2, 3) == 10);
        static_assert(wrapCaretColumn(5, true, 3, -2, 3) == 6);
        static_assert(wrapCaretColumn(7, false, 3, 2, 3) == 10);
    }
};

// The Q_OBJECT class is defined in this source file, so moc's output has to be included below it
// for the test to link.
QTEST_MAIN(InsertionTest)
#include "test_insertion.moc"
