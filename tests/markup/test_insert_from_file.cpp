// The "Из файла..." commands in the running program: the text dialog TText1 (Action113) and the
// file name (Action114).

#include "app/startup.h"
#include "app/tmain.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "tests/support/named_child.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The line of ten spaces that ends the preview after a file is picked from the list or typed by
// name. The expected texts are built with it, so its length must stay exactly ten.
const QString kTen = QStringLiteral("          ");

// Starts the program on a prepared folder. The history list is read during this call, so a test
// has to write or remove its files beforehand. The prompter is passed by reference; the tests
// declare it before the window so that it is destroyed after it.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
    // Default settings are written just when the folder has none, so a test can put its own
    // Setting.ini in place first.
    if (folder.readFile(QStringLiteral("Setting.ini")).isEmpty())
        folder.writeSettings({"[MAIN]", "LogoOnLoad=0"});
    return startProgram(folder.folder(), prompter, QString());
}

// A thin view of the dialog that looks its controls up by object name on every call and owns
// nothing, so it is valid only while the dialog lives. The radio buttons form two groups:
// RadioButton3 and 4 choose what is inserted, RadioButton1 and 2 choose where.
struct Text1 {
    QDialog& d;
    QComboBox* name() const { return child<QComboBox>(d, "ComboBox1"); }
    QLabel* caption() const { return child<QLabel>(d, "Label1"); }
    CodeEditor* preview() const { return child<CodeEditor>(d, "AdvMemo1"); }
    QRadioButton* selected() const { return child<QRadioButton>(d, "RadioButton3"); }
    QRadioButton* all() const { return child<QRadioButton>(d, "RadioButton4"); }
    QRadioButton* atEnd() const { return child<QRadioButton>(d, "RadioButton1"); }
    QRadioButton* atCaret() const { return child<QRadioButton>(d, "RadioButton2"); }
    // The click asks for a file through the prompter, so an answer has to be queued before this is
    // called.
    void browse() const { child<QToolButton>(d, "SpeedButton1")->click(); }
    void insert() const { child<QPushButton>(d, "SpeedButton2")->click(); }
    void cancel() const { child<QPushButton>(d, "SpeedButton3")->click(); }
    // Picks list entry `index` as the user does, with the arrow keys from an empty box.
    void pick(int index) const {
        // The first Down moves from the empty box to entry 0, so entry `index` takes index + 1
        // presses: one for pick(0), three for pick(2).
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(name(), Qt::Key_Down);
    }
};

// Runs `steps` against the text dialog while the insert command is in progress. The handler is
// registered first and the command triggered last; by the time this returns the dialog has ended,
// and the caller can check the editor and the history file. The lambdas capture by reference,
// which holds because they run inside this call.
void withDialog(TMAIN& w, ScriptedPrompter& prompter, const std::function<void(Text1&)>& steps) {
    prompter.onWindow(QStringLiteral("TText1"), [&](QDialog& d) {
        // Without showing the dialog the isVisible() test below would be false even when nobody
        // had pressed a button.
        d.show();
        Text1 dialog{d};
        steps(dialog);
        // Steps that end without pressing "insert" leave the dialog open, and it is cancelled
        // here. This also covers a failed QCOMPARE inside the steps, since that returns from the
        // lambda alone and not from the test.
        if (d.isVisible())
            dialog.cancel();
        // The result set by whichever button closed the dialog is handed back to the command as
        // the outcome of the window.
        return d.result();
    });
    w.commands().action(CommandId::InsertTextFromFile)->trigger();
}

// Reads the saved history back from disk, one path per entry. Latin-1 turns each byte into one
// character, so comparing with a path is dependable for plain ASCII paths.
QStringList historyLines(const ProgramFolderFixture& folder) {
    QStringList lines =
        QString::fromLatin1(folder.readFile("Setting/Text.ini")).split(QStringLiteral("\r\n"));
    // The closing line break yields one empty piece: "a\r\n" splits into "a" and "", leaving "a".
    // An empty file gives an empty list. One piece at most is dropped, so a stray blank line in
    // the file would still show up in a comparison.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Each test builds its own program folder and prompter and starts the program on them, so no
// history or options carry over between tests. Those that run a command queue the file answers
// first, trigger it directly or through withDialog, and then compare the editor text, the modified
// mark, the history file or the recorded requests and messages.
class InsertFromFileTest : public QObject {
    Q_OBJECT

private slots:
    void submenuOrder() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("FromFileMenu"));
        QVERIFY(menu);
        QStringList items;
        // Separators are kept as "-" so that their place is checked too; this is why the image
        // command is at index 3 below.
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(items, (QStringList{"Action113", "Action114", "-", "Action112"}));
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("...текст"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("...имя файла"));
        QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("...изображение"));
    }

    // The first name has spaces and Cyrillic letters, to show that nothing is quoted or escaped.
    // The test creates neither file, as the command needs only the name.
    void fileNameGoesInBare_data() {
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("name");
        QTest::newRow("at the caret") << 0 << "/home/user/Мои файлы/a b.txt";
        QTest::newRow("before a selection") << 3 << "/x/y.css";
    }
    // The name goes in front of a selection instead of replacing it, and the same characters stay
    // selected. With "two" selected at 4, the 8 characters of "/x/y.css" give "one /x/y.css"
    // followed by "two", and the selection now starts at 12.
    void fileNameGoesInBare() {
        QFETCH(int, selectionLength);
        QFETCH(QString, name);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        // Cleared so that finding the HTML scheme afterwards proves that the command set it.
        e->setHighlighter(nullptr);
        w->commands()
            .action(CommandId::SchemeSql)
            ->setChecked(true); // a mark the command leaves alone
        e->loadLines("one two\r\n");
        e->setSelectionStart(4);
        e->setSelectionLength(selectionLength);
        // Reset after the text is loaded, so that the mark checked below can come only from the
        // command.
        w->document().documentModified.set(false);
        prompter.answerFile({true, name, 1});
        w->commands().action(CommandId::InsertFileName)->trigger();
        QCOMPARE(e->editorText(), "one " + name + "two\r\n");
        QCOMPARE(e->selectionLength(), selectionLength);
        QCOMPARE(e->selectionStart(), 4 + int(name.size()));
        QCOMPARE(e->selectedText(), QStringLiteral("two").left(selectionLength));
        QCOMPARE(e->highlighter(), &w->schemes().scheme(SchemeId::Html));
        QVERIFY(w->commands().action(CommandId::SchemeSql)->isChecked());
        QVERIFY(w->document().documentModified);
        QCOMPARE(prompter.fileRequests.size(), 1);
        QCOMPARE(prompter.fileRequests.first().filters, QStringList{"Все файлы (*.*) (*)"});
    }

    // No file answer is queued, and the prompter then acts as a cancelled chooser.
    void fileNameChooserCancelledChangesNothing() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("x\r\n");
        w->document().documentModified.set(false);
        w->commands().action(CommandId::InsertFileName)->trigger();
        QCOMPARE(w->editor()->editorText(), QStringLiteral("x\r\n"));
        QVERIFY(!w->document().documentModified);
    }

    // Looks at the dialog as it stands after startup, before any command has opened it.
    void dialogShape() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* d = qobject_cast<QDialog*>(w->windows().window(QStringLiteral("TText1")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Вставка текста из файла"));
        QCOMPARE(d->size(), QSize(502, 341));
        Text1 dialog{*d};
        QCOMPARE(dialog.caption()->text(), QString()); // emptied: the history was read
        // An empty preview still reads as one line break; untouchedPreviewInsertsALineBreak
        // depends on this.
        QCOMPARE(dialog.preview()->editorText(), QStringLiteral("\r\n"));
        QCOMPARE(dialog.preview()->gutterWidth(), 0);
        QCOMPARE(dialog.preview()->tabWidth(), 4);
        QCOMPARE(dialog.preview()->highlighter(), &w->schemes().scheme(SchemeId::Html));
        QVERIFY(dialog.all()->isChecked());
        QVERIFY(dialog.atCaret()->isChecked());
        // The two groups are independent.
        dialog.atEnd()->click();
        QVERIFY(dialog.all()->isChecked());
        QVERIFY(!dialog.atCaret()->isChecked());
        // The folder comes with a history file, so startup has nothing to report; compare
        // missingHistoryKeepsTheCaption.
        QVERIFY(prompter.messages.isEmpty());
    }

    // The two-line file x / y: picked from the list it brings a line of ten spaces, browsed it
    // does not.
    void wholeFileAtTheCaret_data() {
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("picked from the list") << true << "x\r\ny\r\n" + kTen + "\r\n";
        QTest::newRow("through the browse button") << false << "x\r\ny\r\n";
    }
    // The insertion splits "ab" after the "a" and the caret ends behind the inserted text.
    // Browsed, that is 6 characters and position 7; from the list, the extra line adds 12, giving
    // 18 and position 19.
    void wholeFileAtTheCaret() {
        QFETCH(bool, fromList);
        QFETCH(QString, inserted);
        ProgramFolderFixture folder;
        folder.writeFile("xy.txt", "x\r\ny\r\n");
        const QString path = folder.path("xy.txt");
        // Written before the start because the list is filled from it then.
        if (fromList)
            folder.writeFile("Setting/Text.ini", (path + "\r\n").toUtf8());
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        // Unlike the file name command, this one leaves the highlighter alone, so it must still be
        // null at the end.
        e->setHighlighter(nullptr);
        e->loadLines("ab\r\n");
        e->setCursorPosition(0, 1);
        w->document().documentModified.set(false);
        prompter.answerFile({true, path, 1});
        withDialog(*w, prompter, [&](Text1& d) {
            if (fromList)
                d.pick(0);
            else
                d.browse();
            QCOMPARE(d.name()->currentText(), path);
            QVERIFY(d.all()->isChecked());
            d.insert();
        });
        QCOMPARE(e->editorText(), "a" + inserted + "b\r\n");
        QCOMPARE(e->selectionStart(), 1 + int(inserted.size()));
        QCOMPARE(e->highlighter(), nullptr);
        QVERIFY(w->document().documentModified);
        // Both ways leave a single entry: browsing adds the path, while picking it from the list
        // does not add it again.
        QCOMPARE(historyLines(folder), QStringList{path});
        QVERIFY(prompter.messages.isEmpty());
    }

    // Selecting in the preview switches the "what" group by itself: "selected" becomes enabled and
    // checked, and "all" is disabled. Inserting at the end leaves the caret of the document where
    // it was.
    void selectedPartAtTheEnd() {
        ProgramFolderFixture folder;
        folder.writeFile("xy.txt", "x\r\ny\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->loadLines("ab\r\ncd\r\n");
        e->setCursorPosition(0, 1);
        prompter.answerFile({true, folder.path("xy.txt"), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            d.browse();
            QVERIFY(!d.selected()->isEnabled());
            d.preview()->setSelection(1, 0, 1, 1); // "y"
            QVERIFY(d.selected()->isEnabled());
            QVERIFY(d.selected()->isChecked());
            QVERIFY(!d.all()->isEnabled());
            d.atEnd()->click();
            d.insert();
        });
        // One empty line separates the old text from the inserted part: the lines are ab, cd, an
        // empty one and y.
        QCOMPARE(e->editorText(), QStringLiteral("ab\r\ncd\r\n\r\ny\r\n"));
        QCOMPARE(e->caretLine(), 0);
        QCOMPARE(e->caretColumn(), 1);
        QVERIFY(w->document().documentModified);

        // Back to no selection: "Всё" again.
        withDialog(*w, prompter, [&](Text1& d) {
            QVERIFY(d.atEnd()->isChecked()); // the options are kept
            // Collapsing the selection has to reverse all the changes that selecting made to the
            // group.
            d.preview()->setSelection(0, 0, 0, 0);
            d.preview()->setCursorPosition(0, 0);
            QVERIFY(d.all()->isChecked());
            QVERIFY(d.all()->isEnabled());
            QVERIFY(!d.selected()->isEnabled());
        });
    }

    void untouchedPreviewInsertsALineBreak_data() {
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("text");
        QTest::newRow("at the caret") << false << "a\r\nb\r\n";
        QTest::newRow("at the end: two empty lines") << true << "ab\r\n\r\n\r\n";
    }
    // The empty preview counts as one line break. At the caret it splits "ab" into "a" and "b"; at
    // the end it adds its own empty line after the separating one, hence two.
    void untouchedPreviewInsertsALineBreak() {
        QFETCH(bool, atEnd);
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("ab\r\n");
        w->editor()->setCursorPosition(0, 1);
        withDialog(*w, prompter, [&](Text1& d) {
            if (atEnd)
                d.atEnd()->click();
            d.insert();
        });
        QCOMPARE(w->editor()->editorText(), text);
    }

    void filesAreReadAsDocuments() {
        ProgramFolderFixture folder;
        // The file mixes Windows-1251 letters, a tab and a bare "\n". The preview must show
        // decoded letters, four spaces for the tab and "\r\n" at every line end.
        folder.writeFile("page.html", "<b>\xCF\xF0\xE8\xE2\xE5\xF2</b>\r\n\tx\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        prompter.answerFile({true, folder.path("page.html"), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            d.browse();
            QCOMPARE(d.preview()->editorText(), QStringLiteral("<b>Привет</b>\r\n    x\r\n"));
            QCOMPARE(d.preview()->caretLine(), 0);
            QCOMPARE(d.preview()->caretColumn(), 0);
        });
        QCOMPARE(prompter.fileRequests.first().filters,
                 (QStringList{"HTML документы (*.html, *.htm ) (*.html *.htm)",
                              "Текстовый документ (*.txt) (*.txt)", "Все файлы  (*)"}));
        QVERIFY(prompter.fileRequests.first().patternsHidden);
    }

    // The document decides what becomes "&#N;", not the preview.
    void charactersOutsideWindows1251_data() {
        QTest::addColumn<bool>("utf8Document");
        QTest::addColumn<QString>("text");
        QTest::newRow("into a UTF-8 document") << true << "aü☺\r\nb\r\n";
        QTest::newRow("into a Windows-1251 document") << false << "a&#252;&#9786;\r\nb\r\n";
    }
    // The preview holds the real characters in both rows, and the conversion happens on insertion.
    // In the Windows-1251 document ü becomes its code 252 and ☺ its code 9786, each written as a
    // numeric reference.
    void charactersOutsideWindows1251() {
        QFETCH(bool, utf8Document);
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        folder.writeFile("u.txt", QStringLiteral("ü☺\r\n").toUtf8());
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        // Set before the text is loaded; the other row keeps the editor's starting mode, which is
        // limited to Windows-1251.
        if (utf8Document)
            e->setCharacters(editor_text::Characters::Any);
        e->loadLines("ab\r\n");
        e->setCursorPosition(0, 1);
        prompter.answerFile({true, folder.path("u.txt"), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            d.browse();
            d.insert();
        });
        QCOMPARE(e->editorText(), text);
    }

    // Browsing adds an entry without looking for an equal one. The dialog is cancelled here, so
    // the history is saved even when nothing is inserted.
    void sameFileTwiceIsListedTwice() {
        ProgramFolderFixture folder;
        folder.writeFile("a.txt", "a\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        prompter.answerFile({true, folder.path("a.txt"), 1});
        prompter.answerFile({true, folder.path("a.txt"), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            d.browse();
            d.browse();
            QCOMPARE(d.name()->count(), 2);
        });
        QCOMPARE(historyLines(folder), (QStringList{folder.path("a.txt"), folder.path("a.txt")}));
    }

    void fileThatCannotBeOpenedThroughBrowse_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "gone.txt";
        QTest::newRow("a folder") << "Setting";
    }
    // The first browse succeeds, so the second has something to disturb. The failed name stays in
    // the box, but the preview, the list and the saved history still hold only a.txt.
    void fileThatCannotBeOpenedThroughBrowse() {
        QFETCH(QString, name);
        ProgramFolderFixture folder;
        folder.writeFile("a.txt", "a\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        prompter.answerFile({true, folder.path("a.txt"), 1});
        prompter.answerFile({true, folder.path(name), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            d.browse();
            d.browse();
            QCOMPARE(d.name()->currentText(), folder.path(name)); // already in the box
            QCOMPARE(d.preview()->editorText(), QStringLiteral("a\r\n"));
            QCOMPARE(d.name()->count(), 1);
        });
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(
            prompter.messages.first().text.contains(QDir::toNativeSeparators(folder.path(name))));
        QCOMPARE(historyLines(folder), QStringList{folder.path("a.txt")});
    }

    // Typing a name: one attempt once the typing pauses; a failure leaves the preview and the
    // "what" group as they were.
    void typingLoadsOnceItPauses() {
        ProgramFolderFixture folder;
        folder.writeFile("xy.txt", "x\r\ny\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        prompter.answerFile({true, folder.path("xy.txt"), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            d.browse();
            // Moves the "what" group away from "all", so that a failed load resetting it would be
            // noticed.
            d.preview()->setSelection(0, 0, 0, 1);
            QVERIFY(d.selected()->isChecked());
            // With the old path selected, the first typed character replaces it all.
            d.name()->lineEdit()->selectAll();
            QTest::keyClicks(d.name()->lineEdit(), folder.path("nothing.txt"));
            // Checked before the event loop gets time to run, which shows that no attempt is made
            // per keystroke.
            QVERIFY(prompter.messages.isEmpty());
            // The wait has to stay longer than the program's typing pause, or the load would not
            // have happened yet.
            QTest::qWait(600);
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(d.preview()->editorText(), QStringLiteral("x\r\ny\r\n"));
            QVERIFY(d.selected()->isChecked());

            // Erasing back to the existing name: the one load brings its ten spaces.
            for (int i = 0; i < int(QStringLiteral("nothing.txt").size()); ++i)
                QTest::keyClick(d.name()->lineEdit(), Qt::Key_Backspace);
            QTest::keyClicks(d.name()->lineEdit(), "xy.txt");
            QTest::qWait(600);
            // Still the one earlier message: none of the partial names passed through while
            // erasing and typing was tried.
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(d.preview()->editorText(), "x\r\ny\r\n" + kTen + "\r\n");
            // A successful load replaces the preview text, so the old selection is gone and the
            // group returns to "all".
            QVERIFY(d.all()->isChecked());
            QVERIFY(!d.selected()->isEnabled());
        });
    }

    void missingHistoryKeepsTheCaption() {
        ProgramFolderFixture folder;
        // Has to come before the start, as the missing file is noticed and reported then and not
        // when the dialog opens.
        QFile::remove(folder.path("Setting/Text.ini"));
        folder.writeFile("a.txt", "a\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages.first().text.contains("Text.ini"));
        prompter.answerFile({true, folder.path("a.txt"), 1});
        withDialog(*w, prompter, [&](Text1& d) {
            QCOMPARE(d.caption()->text(), QStringLiteral("Имя:"));
            QCOMPARE(d.name()->count(), 0);
            d.browse();
        });
        // A history that could not be read does not stop saving: browsing creates the file again.
        QCOMPARE(historyLines(folder), QStringList{folder.path("a.txt")});
    }
};

// Supplies main() with the application object that the widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(InsertFromFileTest)
#include "test_insert_from_file.moc"
