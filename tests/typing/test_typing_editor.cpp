// Typing help in the main window: lists, Esc, closing tags, folding with find, go to line and
// save, find next, pair marks and the settings.
#include "app/features.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "editor/code_editor.h"
#include "editor/find_replace_dialog.h"
#include "editor/typing/fold_controller.h"
#include "editor/typing/typing_helper.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using B = QsciScintillaBase;

// The [TYPING] section is written only when a test has lines for it, so the other tests run on the
// program's defaults. For example, {"Lists=0"} gives [MAIN], LogoOnLoad=0, [TYPING], Lists=0.
QStringList settings(const QStringList& typing = {}) {
    QStringList lines{QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")};
    if (!typing.isEmpty())
        lines << QStringLiteral("[TYPING]") << typing;
    return lines;
}

// Copies the word lists from the source tree. A failing QVERIFY leaves only this function: the
// test is marked as failed, but the caller goes on.
void layWordLists(const ProgramFolderFixture& folder) {
    QFile source(QStringLiteral(TW_SOURCE_DIR "/data/Typing/web_names.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The fixture makes no Typing folder and writeFile creates none. An empty relative path stands
    // for the program folder itself.
    QVERIFY(QDir(folder.path(QString())).mkpath(QStringLiteral("Typing")));
    folder.writeFile(QStringLiteral("Typing/web_names.txt"), source.readAll());
}

// What the open list holds (Scintilla gives only the selected item; the list is kept here).
QString selectedItem(CodeEditor* e) {
    // Scintilla writes into this buffer and returns the length without the closing NUL, so an item
    // has to fit in 256 bytes.
    QByteArray buffer(256, '\0');
    const long length = e->SendScintilla(B::SCI_AUTOCGETCURRENTTEXT, 0UL, buffer.data());
    return QString::fromUtf8(buffer.left(int(length)));
}

// Sends real key clicks, one per character, so the text passes through the editor's key handling,
// unlike setEditorText(). toLatin1() turns a character outside Latin-1 into 0, so the text must
// stay within that set.
void type(CodeEditor* e, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(e, c.toLatin1());
}

// One running program for one test. Members are destroyed in reverse order, so the window goes
// before the prompter and the folder it was started with; keep that order. The editor pointer is
// borrowed from the window.
struct Program {
    ProgramFolderFixture folder;
    ScriptedPrompter prompter;
    std::unique_ptr<TMAIN> window;
    CodeEditor* editor = nullptr;

    // The settings and word lists must be on disk before startProgram gets the folder.
    explicit Program(const QStringList& typing = {}, bool wordLists = true) {
        folder.writeSettings(settings(typing));
        if (wordLists)
            layWordLists(folder);
        window = startProgram(folder.folder(), prompter, QString());
        window->show();
        editor = window->editor();
        editor->setFocus();
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own, and each builds its own Program, so no
// text, setting or answer passes from one to the next. QTRY_VERIFY stands where a result may
// arrive only after events have been handled: it keeps checking until a timeout.
class TypingEditorTest : public QObject {
    Q_OBJECT

private slots:
    void listOpensAfterTheFirstLetterAndEnterAccepts() {
        Program p;
        CodeEditor* e = p.editor;
        QVERIFY(!p.window->features().typing.namesLoaded()); // nothing read before the first list
        type(e, QStringLiteral("<"));
        // The opening bracket alone offers nothing; the list needs a first letter.
        QVERIFY(!e->isListActive());
        type(e, QStringLiteral("t"));
        QVERIFY(e->isListActive());
        QCOMPARE(selectedItem(e), QStringLiteral("table"));
        QTest::keyClick(e, Qt::Key_Down);
        QCOMPARE(selectedItem(e), QStringLiteral("tbody"));
        // The list follows what is typed.
        type(e, QStringLiteral("a"));
        QVERIFY(e->isListActive());
        // With "ta" typed, "tbody" no longer fits, so the selection goes back to "table".
        QCOMPARE(selectedItem(e), QStringLiteral("table"));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(!e->isListActive());
        // Enter went to the list and broke no line. The CR LF at the end comes from no key: the
        // tests expect editorText() to close the last line with one, and not to double one already
        // there.
        QCOMPARE(e->editorText(), QStringLiteral("<table\r\n"));
        QVERIFY(p.prompter.messages.isEmpty());
    }

    void tabAccepts() {
        Program p;
        CodeEditor* e = p.editor;
        // After the tag name and a space the list holds attribute names instead of tag names.
        type(e, QStringLiteral("<a hr"));
        QVERIFY(e->isListActive());
        QCOMPARE(selectedItem(e), QStringLiteral("href"));
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(e->editorText(), QStringLiteral("<a href\r\n"));
    }

    void entityList() {
        Program p;
        CodeEditor* e = p.editor;
        type(e, QStringLiteral("&nb"));
        QVERIFY(e->isListActive());
        // The item carries its semicolon, so accepting it turns "&nb" into the complete "&nbsp;".
        QCOMPARE(selectedItem(e), QStringLiteral("nbsp;"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->editorText(), QStringLiteral("&nbsp;\r\n"));
    }

    void aCharacterThatEndsTheNameClosesTheList() {
        Program p;
        CodeEditor* e = p.editor;
        type(e, QStringLiteral("<p"));
        QVERIFY(e->isListActive());
        // The bracket cannot belong to a name, so it closes the list and is typed as usual,
        // without accepting an item.
        type(e, QStringLiteral(">"));
        QVERIFY(!e->isListActive());
        QCOMPARE(e->editorText(), QStringLiteral("<p>\r\n"));
    }

    void escClosesOnlyTheList() {
        Program p;
        CodeEditor* e = p.editor;
        // A precondition: with this option off, Esc could not leave the program and the checks
        // below would prove nothing.
        QVERIFY(p.window->options().exitOnEsc);
        type(e, QStringLiteral("<di"));
        QVERIFY(e->isListActive());
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(!e->isListActive());
        QVERIFY(p.window->isVisible());
        // No window was asked for, so Esc did not reach any question about leaving either.
        QVERIFY(p.prompter.asked.isEmpty());
        QCOMPARE(e->editorText(), QStringLiteral("<di\r\n"));
    }

    void ctrlShiftSpaceOpensTheList() {
        Program p;
        CodeEditor* e = p.editor;
        e->setEditorText(QStringLiteral("<ul><li>one</"));
        // The letter typed next has to land after "</", so the caret goes to the end first.
        e->SendScintilla(B::SCI_DOCUMENTEND);
        type(e, QStringLiteral("l"));
        QVERIFY(e->isListActive()); // the innermost open element at once
        QCOMPARE(selectedItem(e), QStringLiteral("li"));
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(!e->isListActive());
        // Runs the command directly rather than by its keys; the prefix "l" is still before the
        // caret, so the same item comes back.
        p.window->commands().run(CommandId::ShowCompletionList);
        QVERIFY(e->isListActive());
        QCOMPARE(selectedItem(e), QStringLiteral("li"));
    }

    void endTagOfferedAtOnce() {
        Program p;
        CodeEditor* e = p.editor;
        // Unlike "<", the characters "</" open the list without a letter. Both div and p are open
        // here, and the inner one is offered.
        type(e, QStringLiteral("<div><p>x</"));
        QVERIFY(e->isListActive());
        QCOMPARE(selectedItem(e), QStringLiteral("p"));
    }

    void listsOff() {
        Program p({QStringLiteral("Lists=0")});
        CodeEditor* e = p.editor;
        QVERIFY(!p.window->commands().action(CommandId::TypingLists)->isChecked());
        type(e, QStringLiteral("<ta"));
        QVERIFY(!e->isListActive());
        // The setting also holds for the explicit command, not just for lists that open while
        // typing.
        p.window->commands().run(CommandId::ShowCompletionList);
        QVERIFY(!e->isListActive());
    }

    void missingWordListsReportedOnce() {
        // The second argument leaves the word list file out of the folder.
        Program p({}, false);
        CodeEditor* e = p.editor;
        type(e, QStringLiteral("<ta"));
        QVERIFY(!e->isListActive());
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages.front().text.contains(QStringLiteral("web_names.txt")));
        // Starts a second name, which would call for a list again; the count must stay at 1 and
        // the typing must go through unharmed.
        type(e, QStringLiteral(" <di"));
        QCOMPARE(p.prompter.messages.size(), 1);
        QCOMPARE(e->editorText(), QStringLiteral("<ta <di\r\n"));
    }

    void corruptWordListsReportedOnce() {
        Program p({}, true);
        // Replacing the file after the start still works, because the names are read only when the
        // first list is needed.
        p.folder.writeFile(QStringLiteral("Typing/web_names.txt"), "not a list\n");
        CodeEditor* e = p.editor;
        type(e, QStringLiteral("&nb"));
        QVERIFY(!e->isListActive());
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages.front().text.contains(QStringLiteral("web_names.txt")));
    }

    // Each row gives the settings, the keys typed, the text expected without its final CR LF, and
    // the caret column afterwards. The values must follow the order of the columns.
    void closingTags_data() {
        QTest::addColumn<QStringList>("typing");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        const QStringList on{QStringLiteral("CloseTags=1")};
        QTest::newRow("off by default") << QStringList{} << "<p>x</p>"
                                        << "<p>x</p>" << 8;
        // The end tag is added behind the caret: after the three typed characters it stays at
        // column 3, between the two tags.
        QTest::newRow("on") << on << "<p>"
                            << "<p></p>" << 3;
        // Elements without content, end tags and self-closed tags get nothing added, so in these
        // rows the caret stands at the end of the text, such as column 11 for the img tag.
        QTest::newRow("void") << on << "<br>"
                              << "<br>" << 4;
        QTest::newRow("img") << on << "<img src=a>"
                             << "<img src=a>" << 11;
        QTest::newRow("end tag") << on << "</b>"
                                 << "</b>" << 4;
        QTest::newRow("self-closed") << on << "<x/>"
                                     << "<x/>" << 4;
    }
    void closingTags() {
        QFETCH(QStringList, typing);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        Program p(typing);
        CodeEditor* e = p.editor;
        type(e, keys);
        QCOMPARE(e->editorText(), text + QStringLiteral("\r\n"));
        QCOMPARE(e->caretColumn(), caret);
    }

    void noClosingTagWhenItFollows() {
        Program p({QStringLiteral("CloseTags=1")});
        CodeEditor* e = p.editor;
        // The caret at column 2 stands between "<p" and "</p>". The typed bracket completes the
        // start tag, and a second end tag would give "<p></p></p>".
        e->setEditorText(QStringLiteral("<p</p>"));
        e->setCursorPosition(0, 2);
        type(e, QStringLiteral(">"));
        QCOMPARE(e->editorText(), QStringLiteral("<p></p>\r\n"));
    }

    void settingsKeptInTyping() {
        Program p;
        QAction* close = p.window->commands().action(CommandId::TypingCloseTags);
        QVERIFY(!close->isChecked());
        auto* menu = p.window->findChild<QMenu*>(QStringLiteral("TypingMenu"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Помощь при наборе"));
        // actions() counts separators too, so adding one to the menu changes this number.
        QCOMPARE(menu->actions().size(), 4);
        close->trigger();
        QVERIFY(close->isChecked());
        // The file is written at the click, not at exit. The section did not exist before, as
        // Program got no typing lines.
        QVERIFY(
            p.folder.readFile(QStringLiteral("Setting.ini")).contains("[TYPING]\r\nCloseTags=1"));
        // The new setting works at once in the editor that is already open.
        type(p.editor, QStringLiteral("<b>"));
        QCOMPARE(p.editor->editorText(), QStringLiteral("<b></b>\r\n"));
        // Folding is on by default, so one trigger turns it off.
        p.window->commands().action(CommandId::TypingFolding)->trigger();
        QVERIFY(!p.window->features().folds.isEnabled());
        QVERIFY(p.folder.readFile(QStringLiteral("Setting.ini")).contains("Folding=0"));
    }

    void foldAndFind() {
        Program p;
        CodeEditor* e = p.editor;
        e->setEditorText(
            QStringLiteral("<div>\r\n<p>one</p>\r\n<p>two</p>\r\n</div>\r\n<p>end</p>"));
        e->setCursorPosition(4, 0);
        FoldController* folds = &p.window->features().folds;
        p.window->commands().run(CommandId::FoldAll); // fold all
        QVERIFY(!e->SendScintilla(B::SCI_GETLINEVISIBLE, 2));
        QCOMPARE(e->lineCount(), 5); // lines stay lines
        // Folding everything needs the fold levels of the whole text, so all five lines must have
        // been computed by now.
        QVERIFY(folds->computedLines() >= 5);

        p.window->commands().run(CommandId::Find);
        auto* dialog = p.window->findChild<FindReplaceDialog*>(QStringLiteral("FindDialog1"));
        dialog->findChild<QLineEdit*>("FindWhat")->setText(QStringLiteral("two"));
        auto* up = dialog->findChild<QWidget*>(QStringLiteral("RadioButton1"));
        Q_UNUSED(up);
        // The search runs from the caret, so it starts at the top, on the fold's own first line,
        // which stays visible.
        e->setCursorPosition(0, 0);
        dialog->findChild<QPushButton*>("FindNextButton")->click();
        QCOMPARE(e->selectedText(), QStringLiteral("two"));
        QCOMPARE(e->caretLine(), 2);
        QTRY_VERIFY(e->SendScintilla(B::SCI_GETLINEVISIBLE, 2)); // the fold opened
        dialog->close();

        // F3: the next match with the same text, without the dialog.
        e->setCursorPosition(0, 0);
        p.window->commands().run(CommandId::FindNextAgain);
        QCOMPARE(e->caretLine(), 2);
        // "two" occurs once, so searching on from that match finds nothing and does not wrap
        // round; the program shows its not-found window instead. The prompter answers it with 0.
        p.window->commands().run(CommandId::FindNextAgain);
        QCOMPARE(p.prompter.asked, QStringList{"TextNotFound"});
        // From the last line the backward search meets the same match from the other side.
        e->setCursorPosition(4, 0);
        p.window->commands().run(CommandId::FindPreviousAgain);
        QCOMPARE(e->caretLine(), 2);
        QCOMPARE(e->selectedText(), QStringLiteral("two"));
    }

    void foldAndGoToLine() {
        Program p;
        CodeEditor* e = p.editor;
        e->setEditorText(QStringLiteral("<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>\r\n"));
        e->setCursorPosition(0, 0);
        p.window->commands().run(CommandId::FoldAll);
        QVERIFY(!e->SendScintilla(B::SCI_GETLINEVISIBLE, 2));
        p.prompter.onWindow("TGoToLine", [](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(3);
            return int(QDialog::Accepted);
        });
        p.window->commands().run(CommandId::GoToLine);
        QCOMPARE(e->caretLine(), 2); // line numbers count every line, folded or not
        QTRY_VERIFY(e->SendScintilla(B::SCI_GETLINEVISIBLE, 2));
        // The panel shows the line counted from 1 and the column counted from 0.
        QCOMPARE(p.window->statusPanel(2)->text(), QStringLiteral("3 : 0"));
    }

    void foldingKeepsTheSavedBytes() {
        Program p;
        // The bytes above 0x7F make the comparison cover decoding and encoding as well as line
        // ends.
        const QByteArray bytes = "<html>\r\n<body>\r\n<p>\xe0\xe1\xe2</p>\r\n<style>\r\n"
                                 "p { color: red; }\r\n</style>\r\n</body>\r\n</html>\r\n";
        p.folder.writeFile(QStringLiteral("page.html"), bytes);
        QVERIFY(p.window->loadAndBind(p.folder.path(QStringLiteral("page.html"))));
        CodeEditor* e = p.editor;
        const QString text = e->editorText();
        p.window->commands().run(CommandId::FoldAll);
        QVERIFY(!e->SendScintilla(B::SCI_GETLINEVISIBLE, 1));
        QCOMPARE(e->editorText(), text);
        // Folding leaves the text as it was, so the document is marked as modified by hand before
        // saving.
        p.window->document().documentModified.set(true);
        p.window->commands().run(CommandId::Save);
        // Saved while still folded: hidden lines must be in the file, byte for byte.
        QCOMPARE(p.folder.readFile(QStringLiteral("page.html")), bytes);
        p.window->commands().run(CommandId::UnfoldAll);
        QVERIFY(e->SendScintilla(B::SCI_GETLINEVISIBLE, 1));
    }

    void foldLevelsFollowEdits() {
        Program p;
        CodeEditor* e = p.editor;
        e->setEditorText(QStringLiteral("<div>\r\nx\r\n</div>\r\n<p>\r\ny\r\n</p>\r\n"));
        FoldController* folds = &p.window->features().folds;
        // Levels are worked out up to a given line on request, so computeTo() comes before each
        // reading of them.
        folds->computeTo(e->lineCount());
        auto level = [e](int line) {
            // The mask drops the flag bits that Scintilla keeps in the same number, and
            // subtracting the base makes the outermost level 0. A header line with 0x2401 becomes
            // 0x401, then 1.
            return int(e->SendScintilla(B::SCI_GETFOLDLEVEL, line) & B::SC_FOLDLEVELNUMBERMASK) -
                   B::SC_FOLDLEVELBASE;
        };
        QCOMPARE(level(4), 1);
        e->setCursorPosition(0, 0);
        // Closing tags are off by default, so this b stays open and everything after it lies one
        // level deeper.
        type(e, QStringLiteral("<b>"));
        folds->computeTo(e->lineCount());
        QCOMPARE(level(4), 2);
        QTest::keyClick(e, Qt::Key_Return);
        folds->computeTo(e->lineCount());
        QCOMPARE(level(5), 2);
        // Two steps are enough: one for the line break and one for the three typed characters.
        e->undo();
        e->undo();
        QCOMPARE(e->editorText(), QStringLiteral("<div>\r\nx\r\n</div>\r\n<p>\r\ny\r\n</p>\r\n"));
        folds->computeTo(e->lineCount());
        QCOMPARE(level(4), 1);
    }

    void tagPairMarkedAndJump() {
        Program p;
        CodeEditor* e = p.editor;
        e->setEditorText(QStringLiteral("<div><p>a</p></div>"));
        e->setCursorPosition(0, 2);
        // The caret is in the opening div, so its end tag, at columns 13 to 18, is marked as well.
        // Column 6 below lies in the inner p, which must stay unmarked.
        QTRY_VERIFY(e->SendScintilla(B::SCI_INDICATORVALUEAT, TypingHelper::kPairIndicator, 15L));
        QVERIFY(e->SendScintilla(B::SCI_INDICATORVALUEAT, TypingHelper::kPairIndicator, 1L));
        QVERIFY(!e->SendScintilla(B::SCI_INDICATORVALUEAT, TypingHelper::kPairIndicator, 6L));
        p.window->commands().run(CommandId::JumpToPartner);
        // The jump lands on the first character of the partner tag, so going back gives column 0
        // and not the column 2 it started from.
        QCOMPARE(e->caretColumn(), 13);
        p.window->commands().run(CommandId::JumpToPartner);
        QCOMPARE(e->caretColumn(), 0);
        // Brackets.
        e->setEditorText(QStringLiteral("<script>f(a[1]);</script>"));
        // Column 9 is just before the round bracket. Its partner is at 14; the square pair at 11
        // and 13 nests inside and must not be taken for it.
        e->setCursorPosition(0, 9);
        p.window->commands().run(CommandId::JumpToPartner);
        QCOMPARE(e->caretColumn(), 14);
    }
};

// Supplies main(), which runs the slots above. The .moc file has to be included below because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TypingEditorTest)
#include "test_typing_editor.moc"
