// Find and replace: the search rules on plain lines, then the dialogs on the real main window.
#include "app/startup.h"
#include "app/tmain.h"
#include "editor/code_editor.h"
#include "editor/find_replace_dialog.h"
#include "editor/main_editor.h"
#include "editor/text_search.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

// A list of lines with a caret and an anchor, as the editor would hold them.
class LinesTarget : public SearchTarget {
public:
    explicit LinesTarget(QStringList lines, TextPosition caret = {})
        : m_lines(std::move(lines)), m_caret(caret), m_anchor(caret) {}

    int lineCount() const override { return int(m_lines.size()); }
    QString line(int index) const override { return m_lines.at(index); }
    TextPosition caret() const override { return m_caret; }
    TextPosition anchor() const override { return m_anchor; }
    // The caret's end of the selection decides where the next search starts. A match at column 5
    // of length 2 gives anchor 5 and caret 7 with caretAtEnd, and the reverse without it.
    void select(const TextMatch& m, bool caretAtEnd) override {
        const TextPosition start{m.line, m.column}, end{m.line, m.column + m.length};
        m_anchor = caretAtEnd ? start : end;
        m_caret = caretAtEnd ? end : start;
    }
    // Moves the anchor, not the caret, so a failed search can drop the selection and leave the
    // caret in place.
    void clearSelection() override { m_anchor = m_caret; }
    // Swaps the selected columns for the text and leaves no selection. With columns 0 to 2 of "ab
    // ab ab" selected, "X" gives "X ab ab" and the caret lands on 1, or on 0 when caretAtEnd is
    // false.
    void replaceSelection(const QString& text, bool caretAtEnd) override {
        // Selections here stay on one line, as every match does.
        const TextPosition start = m_anchor.column < m_caret.column ? m_anchor : m_caret;
        // The caret may be on either side of the anchor, so the length is the distance between
        // them; with no selection it is 0 and the text is just inserted.
        const int length = std::abs(m_anchor.column - m_caret.column);
        m_lines[start.line].replace(start.column, length, text);
        m_caret = caretAtEnd ? TextPosition{start.line, start.column + int(text.size())} : start;
        m_anchor = m_caret;
    }

    // The state is public so that tests can set a selection directly, without a search, and
    // compare the lines afterwards.
    QStringList m_lines;
    TextPosition m_caret;
    TextPosition m_anchor;
};

// Builds search options from flag letters, which can be combined as in "uw". An empty string means
// any case, parts of words allowed, searching down.
SearchOptions options(const QString& text, const QString& flags = QString(),
                      const QString& replacement = QString()) {
    SearchOptions o;
    o.text = text;
    o.replacement = replacement;
    o.matchCase = flags.contains(QLatin1Char('c'));
    o.wholeWord = flags.contains(QLatin1Char('w'));
    o.down = !flags.contains(QLatin1Char('u'));
    return o;
}

const QStringList kNoSplash = {QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")};

} // namespace

// Tests the search in layers. The data rows call findFrom on plain string lists, LinesTarget then
// shows how findNext, replaceNext and replaceAll move the caret and change the text, and the last
// tests press the real dialogs' buttons. In those, ScriptedPrompter answers the message boxes and
// records their names in asked, so an empty list proves that no box appeared.
class FindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    // flags: c = match case, w = whole word, u = up. Expected column -1: not found.
    void findFromFollowsTheRules_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("foundLine");
        QTest::addColumn<int>("foundColumn");
        using L = QStringList;
        QTest::newRow("any case") << L{"Hello World"} << 0 << 0 << "world"
                                  << "" << 0 << 6;
        QTest::newRow("match case") << L{"World world"} << 0 << 0 << "world"
                                    << "c" << 0 << 6;
        // The match at 0 is followed by "s" and is rejected; the one at 7 has a space before it
        // and the line end after it.
        QTest::newRow("whole word by spaces") << L{"swords sword"} << 0 << 0 << "sword"
                                              << "w" << 0 << 7;
        // Only spaces and the line's ends bound a word here, so the brackets and the comma spoil
        // both candidates.
        QTest::newRow("whole word, punctuation is no bound")
            << L{"(word) word,"} << 0 << 0 << "word"
            << "w" << 0 << -1;
        QTest::newRow("whole word is the line") << L{"word"} << 0 << 0 << "word"
                                                << "w" << 0 << 0;
        QTest::newRow("whole word before trailing spaces") << L{"a word   "} << 0 << 0 << "word"
                                                           << "w" << 0 << 2;
        // Guards the last possible start: a line of 4 characters and a text of 2 still allow a
        // match at column 2.
        QTest::newRow("match at the line end") << L{"xxab"} << 0 << 0 << "ab"
                                               << "" << 0 << 2;
        // The line is searched as "ab", so the space that "b " needs is not there.
        QTest::newRow("trailing spaces are not searched") << L{"ab   "} << 0 << 0 << "b "
                                                          << "" << 0 << -1;
        QTest::newRow("inner spaces are") << L{"a b c"} << 0 << 0 << "b c"
                                          << "" << 0 << 2;
        // Column 1 is inside the first "ab", so the first start at or after the caret is 3.
        QTest::newRow("down from the caret column") << L{"ab ab"} << 0 << 1 << "ab"
                                                    << "" << 0 << 3;
        QTest::newRow("down, a match at the caret") << L{"ab ab"} << 0 << 3 << "ab"
                                                    << "" << 0 << 3;
        QTest::newRow("down, next lines from their start") << L{"ab x", "ab"} << 0 << 1 << "ab"
                                                           << "" << 1 << 0;
        // Column 5 is past the end of the searched part "ab", which must lead on to the next line
        // and not end the search.
        QTest::newRow("down, caret in trailing spaces") << L{"ab    ", "x ab"} << 0 << 5 << "ab"
                                                        << "" << 1 << 2;
        QTest::newRow("down, no wrap") << L{"ab", "x"} << 1 << 0 << "ab"
                                       << "" << 0 << -1;
        // Going up, a match may end exactly at the caret: this one covers columns 3 and 4 and ends
        // at 5.
        QTest::newRow("up, a match ending at the caret") << L{"ab ab"} << 0 << 5 << "ab"
                                                         << "u" << 0 << 3;
        // The second "ab" runs from 3 to 5 and the caret at 4 cuts it, so the one at 0 is next.
        QTest::newRow("up, a match across the caret is skipped") << L{"ab ab"} << 0 << 4 << "ab"
                                                                 << "u" << 0 << 0;
        // Above the caret's line the rightmost match comes first, hence column 3 and not 0.
        QTest::newRow("up, earlier lines from their end") << L{"ab ab", "x"} << 1 << 0 << "ab"
                                                          << "u" << 0 << 3;
        QTest::newRow("up, caret in trailing spaces") << L{"ab     "} << 0 << 6 << "ab"
                                                      << "u" << 0 << 0;
        QTest::newRow("up, no wrap") << L{"x", "ab"} << 0 << 1 << "ab"
                                     << "u" << 0 << -1;
        // Going up, "abx" at 7 fails on its right side and "xab" on its left, which leaves the
        // word at 0.
        QTest::newRow("up, whole word") << L{"ab xab abx"} << 0 << 10 << "ab"
                                        << "uw" << 0 << 0;
        QTest::newRow("Cyrillic, any case") << L{"Привет МИР"} << 0 << 0 << "мир"
                                            << "" << 0 << 7;
        QTest::newRow("Cyrillic, match case") << L{"Мир мир"} << 0 << 0 << "мир"
                                              << "c" << 0 << 4;
        QTest::newRow("Cyrillic, whole word") << L{"мирный мир"} << 0 << 0 << "мир"
                                              << "w" << 0 << 7;
        // An empty search text finds nothing; if it matched with length 0, a loop over the matches
        // would not move on.
        QTest::newRow("nothing to find") << L{"abc"} << 0 << 0 << ""
                                         << "" << 0 << -1;
        // The text is longer than both lines, so the last possible start would be negative; the
        // lines must be passed over without reading outside them.
        QTest::newRow("longer than every line") << L{"ab", "a"} << 0 << 0 << "abc"
                                                << "" << 0 << -1;
    }
    void findFromFollowsTheRules() {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, flags);
        QFETCH(int, foundLine);
        QFETCH(int, foundColumn);
        // findFrom takes a function that returns a line by its index, the line count and the start
        // position, so it needs no editor.
        const auto match = findFrom([&](int i) { return lines.at(i); }, int(lines.size()),
                                    {line, column}, options(text, flags));
        if (foundColumn < 0) {
            // On failure the message gives the unexpected match as line:column; the match is read
            // only if there is one.
            QVERIFY2(!match,
                     qPrintable(match ? QStringLiteral("%1:%2").arg(match->line).arg(match->column)
                                      : QString()));
            return;
        }
        QVERIFY(match);
        QCOMPARE(match->line, foundLine);
        QCOMPARE(match->column, foundColumn);
        QCOMPARE(match->length, int(text.size()));
    }

    void eachLineIsReadOnce() {
        // Searching costs one read per line, however long the document.
        const int count = 200000;
        int reads = 0;
        const auto match = findFrom(
            [&](int i) {
                ++reads;
                // Only the last line holds "end", so the search has to pass through the whole
                // document. The read count must then equal the line count exactly; a line fetched
                // twice would raise it.
                return i == count - 1 ? QStringLiteral("the end") : QStringLiteral("line");
            },
            count, {0, 0}, options("end"));
        QVERIFY(match);
        QCOMPARE(match->line, count - 1);
        QCOMPARE(reads, count);
    }

    void findNextStepsThroughAndStopsAtTheEnd() {
        LinesTarget t({"ab x ab"});
        QVERIFY(findNext(t, options("ab")));
        QCOMPARE(t.m_anchor, (TextPosition{0, 0}));
        QCOMPARE(t.m_caret, (TextPosition{0, 2}));
        // The first match left the caret at its end, column 2, so this search goes on from there
        // and finds the match at 5.
        QVERIFY(findNext(t, options("ab")));
        QCOMPARE(t.m_anchor, (TextPosition{0, 5}));
        QCOMPARE(t.m_caret, (TextPosition{0, 7}));
        // Nothing follows column 7. The call returns false and does not start again from the top.
        QVERIFY(!findNext(t, options("ab")));
        QCOMPARE(t.m_anchor, t.m_caret); // selection cleared, caret kept
        QCOMPARE(t.m_caret, (TextPosition{0, 7}));
    }

    void upPutsTheCaretAtTheStartAndSkipsTheSelection() {
        LinesTarget t({"ab x ab"});
        QVERIFY(findNext(t, options("ab"))); // down: selects the first, caret at its end
        QVERIFY(findNext(t, options("ab")));
        // The selection covers 5 to 7 with the caret at 7. Searching up from the caret would find
        // the same match again, as it ends there, so the search has to start at 5.
        QVERIFY(findNext(t, options("ab", "u"))); // up from the selection's start
        QCOMPARE(t.m_caret, (TextPosition{0, 0}));
        QCOMPARE(t.m_anchor, (TextPosition{0, 2}));
        // The selection now starts at column 0, so nothing lies before it.
        QVERIFY(!findNext(t, options("ab", "u")));
    }

    void replaceReplacesTheSelectionThenFinds() {
        LinesTarget t({"ab ab ab"});
        QVERIFY(replaceNext(t, options("ab", "", "X"))); // no selection: only finds
        QCOMPARE(t.m_lines, QStringList{"ab ab ab"});
        // Now "ab" is selected, so it is replaced first and the caret lands on column 1; the find
        // that follows selects 2 to 4 of "X ab ab".
        QVERIFY(replaceNext(t, options("ab", "", "X")));
        QCOMPARE(t.m_lines, QStringList{"X ab ab"});
        QCOMPARE(t.m_anchor, (TextPosition{0, 2}));
        QCOMPARE(t.m_caret, (TextPosition{0, 4}));
        QVERIFY(replaceNext(t, options("ab", "", "X")));
        // The result tells whether another match was found, not whether a replacement was made:
        // this call changes the text and still returns false.
        QVERIFY(!replaceNext(t, options("ab", "", "X"))); // the last one replaced, none after
        QCOMPARE(t.m_lines, QStringList{"X X X"});
    }

    void replaceLeavesASelectionThatIsNoMatch_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        // Columns 4 to 8 hold "bar " and the search text is "foo", so the selection is left as it
        // is.
        QTest::newRow("other text") << "" << 4 << 8 << "foo bar foo";
        QTest::newRow("a match") << "" << 0 << 3 << "X bar foo";
        QTest::newRow("a match, other case") << "" << 12 << 15 << "foo bar foo X foox";
        // "FOO" is selected but differs in case from "foo", so with case matching on it stays.
        QTest::newRow("case differs, case on") << "c" << 12 << 15 << "foo bar foo FOO";
        // Columns 16 to 19 are the "foo" of "foox". The selected text equals the search text, yet
        // its neighbour "x" makes it no whole word.
        QTest::newRow("part of a word, whole words") << "w" << 16 << 19 << "foo bar foo FOO foox";
    }
    void replaceLeavesASelectionThatIsNoMatch() {
        QFETCH(QString, flags);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        LinesTarget t({QStringLiteral("foo bar foo FOO foox")});
        // Sets the selection by hand, anchor first, as a downward search would leave it.
        t.m_anchor = {0, from};
        t.m_caret = {0, to};
        replaceNext(t, options("foo", flags, "X"));
        // The expected texts are only beginnings of the line, cut off after the part that matters,
        // so the check is startsWith. Whether a further match was found does not matter here.
        QVERIFY2(t.m_lines.at(0).startsWith(after), qPrintable(t.m_lines.at(0)));
    }

    void replaceAllCounts_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("count");
        using L = QStringList;
        QTest::newRow("every line") << L{"a a", "xa"} << 0 << 0 << "a"
                                    << ""
                                    << "b" << L{"b b", "xb"} << 3;
        // The caret is at column 2, so the "a" at column 0 is not reached and stays.
        QTest::newRow("only after the caret") << L{"a a a"} << 0 << 2 << "a"
                                              << ""
                                              << "b" << L{"a b b"} << 2;
        // The search must go on after the inserted "aa"; starting inside it would find "a" again
        // without end.
        QTest::newRow("replacement holds the text, down") << L{"a a", "a"} << 0 << 0 << "a"
                                                          << ""
                                                          << "aa" << L{"aa aa", "aa"} << 3;
        // The same danger in the other direction: going up, the search must go on from before the
        // inserted text. The caret starts at the end of the last line.
        QTest::newRow("replacement holds the text, up") << L{"a", "a a"} << 1 << 3 << "a"
                                                        << "u"
                                                        << "aa" << L{"aa", "aa aa"} << 3;
        QTest::newRow("whole words only") << L{"cat catalog cat"} << 0 << 0 << "cat"
                                          << "w"
                                          << "dog" << L{"dog catalog dog"} << 2;
        QTest::newRow("Cyrillic, any case") << L{"Мир мир МИР"} << 0 << 0 << "мир"
                                            << ""
                                            << "свет" << L{"свет свет свет"} << 3;
        QTest::newRow("nothing found") << L{"abc"} << 0 << 0 << "x"
                                       << ""
                                       << "y" << L{"abc"} << 0;
        // Deleting adjacent matches: every one goes, and the loop ends.
        QTest::newRow("adjacent, deleted") << L{"aaa"} << 0 << 0 << "a"
                                           << ""
                                           << "" << L{""} << 3;
        QTest::newRow("adjacent tags, deleted") << L{"<br><br>x"} << 0 << 0 << "<br>"
                                                << ""
                                                << "" << L{"x"} << 2;
        QTest::newRow("adjacent, deleted, up") << L{"aaa"} << 0 << 3 << "a"
                                               << "u"
                                               << "" << L{""} << 3;
        // "aa" could start at 0, 1 or 2. Replacing the first gives "baa", the next match is then
        // at 1, and the result is two replacements.
        QTest::newRow("overlapping candidates") << L{"aaaa"} << 0 << 0 << "aa"
                                                << ""
                                                << "b" << L{"bb"} << 2;
    }
    void replaceAllCounts() {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, flags);
        QFETCH(QString, replacement);
        QFETCH(QStringList, after);
        QFETCH(int, count);
        LinesTarget t(lines, {line, column});
        QCOMPARE(replaceAll(t, options(text, flags, replacement)), count);
        QCOMPARE(t.m_lines, after);
        // No selection may remain afterwards, not even in the row where nothing was found.
        QCOMPARE(t.m_anchor, t.m_caret);
    }

    // --- The dialogs in the main window --------------------------------------------------------

    void findSelectsInTheEditorAndReportsTheEnd() {
        // The folder and the prompter are declared before the window so that they are destroyed
        // after it.
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        QStringList buttons;
        // The handler copies what the box shows while it is open, because the checks run after the
        // click has returned. Its return value stands for the user's answer.
        prompter.onWindow("TextNotFound", [&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            icon = box.icon();
            title = box.windowTitle();
            text = box.text();
            for (QAbstractButton* b : box.buttons())
                buttons << b->text();
            return int(QMessageBox::Yes);
        });
        auto w = startProgram(folder.folder(), prompter, QString());
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("<p>один</p>\r\n<P>Два</P>   \r\n"));
        e->setCursorPosition(0, 0);
        w->commands().run(CommandId::Find);
        auto* dialog = w->findChild<FindReplaceDialog*>(QStringLiteral("FindDialog1"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Найти"));
        // One dialog class serves both commands; opened for Find, it keeps the replacement field
        // hidden.
        QVERIFY(!dialog->findChild<QLineEdit*>("ReplaceWith")->isVisible());
        dialog->findChild<QLineEdit*>("FindWhat")->setText(QStringLiteral("</p>"));
        auto* next = dialog->findChild<QPushButton*>("FindNextButton");

        next->click();
        QCOMPARE(e->selectedText(), QStringLiteral("</p>"));
        int line = -1, index = -1;
        e->getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        // "<p>один" is 7 characters and "</p>" 4 more, so the caret is at 11. On the next line the
        // same sum is 6 + 4 = 10.
        QCOMPARE(index, 11);
        next->click(); // any case: "</P>" on the next line
        e->getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(index, 10);
        QVERIFY(prompter.asked.isEmpty());

        // No match is left after the caret, so this click brings up the message box and clears the
        // selection.
        next->click();
        QCOMPARE(prompter.asked, QStringList{"TextNotFound"});
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(text, QStringLiteral("Заданный Вами текст не найден!"));
        QCOMPARE(buttons.size(), 1);
        QVERIFY(!e->hasSelectedText());
        // The spaces after "</P>" are still there: the search leaves them out of its matching but
        // does not remove them from the text.
        QCOMPARE(e->editorText(), QStringLiteral("<p>один</p>\r\n<P>Два</P>   \r\n"));
    }

    void replaceAllIsOneUndoStep() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        CodeEditor* e = w->editor();
        const QString original = QStringLiteral("a<br>b<BR>\r\nc<br>\r\n");
        e->setEditorText(original);
        e->setCursorPosition(0, 0);
        // Clears the flag after the text was set, so that finding it on later can only come from
        // the replacement.
        w->document().documentModified.set(false);
        w->commands().run(CommandId::Replace);
        auto* dialog = w->findChild<FindReplaceDialog*>(QStringLiteral("ReplaceDialog1"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Заменить"));
        dialog->findChild<QLineEdit*>("FindWhat")->setText(QStringLiteral("<br>"));
        dialog->findChild<QLineEdit*>("ReplaceWith")->setText(QStringLiteral("<br />"));
        dialog->findChild<QPushButton*>("ReplaceAllButton")->click();
        QCOMPARE(e->editorText(), QStringLiteral("a<br />b<br />\r\nc<br />\r\n"));
        QVERIFY(w->document().documentModified);
        QVERIFY(prompter.asked.isEmpty());
        // One undo has to bring back all three tags on both lines, including the upper-case
        // "<BR>".
        e->undo();
        QCOMPARE(e->editorText(), original);

        dialog->findChild<QLineEdit*>("FindWhat")->setText(QStringLiteral("<hr>"));
        dialog->findChild<QPushButton*>("ReplaceAllButton")->click();
        // The earlier replacement asked nothing, so this one entry comes from the search for
        // "<hr>", which replaced nothing.
        QCOMPARE(prompter.asked, QStringList{"TextNotFound"});
        QCOMPARE(e->editorText(), original);
    }

    void dialogsOpenAtTheEditorsCorner() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        // The window must be on the screen before its position is compared in global coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->commands().run(CommandId::Find);
        auto* dialog = w->findChild<FindReplaceDialog*>(QStringLiteral("FindDialog1"));
        QCOMPARE(dialog->pos(), w->editor()->mapToGlobal(QPoint(0, 0)));
        dialog->close();

        // Far off every screen: the screen origin.
        w->move(QGuiApplication::primaryScreen()->virtualGeometry().bottomRight() +
                QPoint(500, 500));
        w->commands().run(CommandId::Find);
        // Opening the dialog again reuses the closed one, so the pointer taken earlier is still
        // valid for the next check.
        QCOMPARE(w->findChildren<FindReplaceDialog*>(QStringLiteral("FindDialog1")).size(), 1);
        // The editor's corner now lies outside the whole desktop, so the dialog goes to the
        // primary screen's top left corner, where the user can reach it.
        QCOMPARE(dialog->pos(), QGuiApplication::primaryScreen()->geometry().topLeft());
    }
};

QTEST_MAIN(FindReplaceTest)
#include "test_find_replace.moc"
