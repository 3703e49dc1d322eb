// The page checks in the main window: F9 fills the result pane and marks lines, Enter places
// the caret, the typograph is one undo step, the spelling option is kept.
#include "app/startup.h"
#include "app/tmain.h"
#include "checks/check_marks.h"
#include "checks/check_results_pane.h"
#include "checks/html_check_controller.h"
#include "checks/spell_controller.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

using S = QsciScintillaBase;

const QString kBrokenPage = QStringLiteral(
    "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body>\n<p>один</p>\n"
    "<div>\n<p>два</p>\n</span>\n</body>\n</html>\n");

bool marked(CodeEditor& editor, int line) {
    const long mask = editor.SendScintilla(S::SCI_MARKERGET, line);
    return mask & ((1 << check_marks::kErrorMarker) | (1 << check_marks::kWarningMarker));
}

} // namespace

class ChecksWindowTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<TMAIN> start(ProgramFolderFixture& folder, ScriptedPrompter& prompter,
                                        QStringList keys = {}) {
        // The settings must be on disk before startProgram, which reads them. Extra keys follow
        // the [MAIN] section, so a caller may open another one, as {"[Checks]", "Spelling=0"}
        // does. Each test declares the folder and the prompter before the window, so the window is
        // destroyed first.
        folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0"} + keys);
        auto window = startProgram(folder.folder(), prompter, QString());
        window->show();
        return window;
    }

private slots:
    void f9ListsTheFindingsAndEnterPlacesTheCaret() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& editor = *w->editor();
        editor.loadText(kBrokenPage);
        auto* action = w->commands().action(CommandId::CheckHtml);
        QCOMPARE(action->objectName(), QStringLiteral("Action231"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F9));
        action->trigger();
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("CheckResults"));
        auto* progress = w->findChild<QLabel*>(QStringLiteral("CheckProgress"));
        QVERIFY(list && progress);
        QVERIFY(list->isVisible());
        // The pane is already visible when the action returns, but the findings may come later, so
        // their number is polled.
        QTRY_VERIFY(list->topLevelItemCount() >= 2);
        QVERIFY(progress->text().contains(QStringLiteral("предупреждений")));

        // The stray </span> on line 10 column 1 and the unclosed <div> on line 8.
        QTreeWidgetItem* stray = nullptr;
        QTreeWidgetItem* unclosed = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            // Rows are found by message, not by position, so the test does not depend on their
            // order or on further findings.
            if (item->text(3).contains(QStringLiteral("</span>")))
                stray = item;
            if (item->text(3) == QStringLiteral("нет </div>"))
                unclosed = item;
        }
        QVERIFY(stray && unclosed);
        QCOMPARE(stray->text(0), QStringLiteral("10"));
        QCOMPARE(stray->text(1), QStringLiteral("1"));
        QCOMPARE(stray->text(2), QStringLiteral("предупреждение"));
        QVERIFY(marked(editor, 9));
        QVERIFY(!marked(editor, 0));

        // A line inserted above: the mark moves with its line and Enter goes where it is now.
        editor.setCaretLine(0);
        editor.setCaretColumn(0);
        editor.insert(QStringLiteral("<!-- новая -->\r\n"));
        QVERIFY(marked(editor, 10));
        QVERIFY(!marked(editor, 9));
        list->setFocus();
        list->setCurrentItem(stray);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(editor.caretLine(), 10);
        QCOMPARE(editor.caretColumn(), 0);

        // The margin mark's tool-tip is its message.
        auto* html = w->findChild<HtmlCheckController*>(QStringLiteral("HtmlCheck"));
        QVERIFY(html->toolTipForLine(10).contains(QStringLiteral("</span>")));

        // The next check takes the old marks away.
        editor.loadText(QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head>"
                                       "<body><p>чисто</p></body></html>"));
        action->trigger();
        // Waits for the end of the run, not for an empty list: zero rows could also mean that the
        // findings have not arrived yet.
        QTRY_VERIFY(!html->isRunning());
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(!marked(editor, 10) && !marked(editor, 0));
        // With nothing to mark, the margin is folded to zero width.
        QCOMPARE(editor.marginWidth(check_marks::kMargin), 0);
    }

    void aNewCheckReplacesTheRunningOne() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& editor = *w->editor();
        editor.loadText(kBrokenPage);
        auto* html = w->findChild<HtmlCheckController*>(QStringLiteral("HtmlCheck"));
        // Attached before the first run, so that no signal is missed.
        QSignalSpy finished(html, &HtmlCheckController::finished);
        w->commands().run(CommandId::CheckHtml);
        w->commands().run(CommandId::CheckHtml);
        w->commands().run(CommandId::CheckHtml);
        QTRY_VERIFY(!html->isRunning());
        // Gives a replaced check time to deliver a late signal; without the wait a second finished
        // could arrive after the count was compared.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!html->messages().empty());
    }

    void typographIsOneUndoStep() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor& editor = *w->editor();
        // Holds both markup and text: the quotes and hyphen in class="a-b" must survive, while the
        // same characters in the sentence become typographic.
        const QString page = QStringLiteral("<p class=\"a-b\">Он сказал \"да\" - и ушёл...</p>");
        editor.loadText(page);
        w->commands().run(CommandId::Typograph);
        QCOMPARE(editor.line(0),
                 QStringLiteral("<p class=\"a-b\">Он\u00A0сказал «да»\u00A0— и\u00A0ушёл…</p>"));
        // A second pass over finished text must change nothing and add no undo step: the single
        // undo below has to bring back the original page.
        w->commands().run(CommandId::Typograph);
        QCOMPARE(editor.line(0),
                 QStringLiteral("<p class=\"a-b\">Он\u00A0сказал «да»\u00A0— и\u00A0ушёл…</p>"));
        editor.undo();
        QCOMPARE(editor.line(0), page);

        // The selection only, with named references.
        w->commands().action(CommandId::TypographReferences)->trigger();
        QVERIFY(w->commands().action(CommandId::TypographReferences)->isChecked());
        // The start is an index into the QString, 25 here, so the selection counts characters. In
        // UTF-8 bytes the eight Cyrillic letters before it would make it 33.
        const int from = static_cast<int>(page.indexOf(QStringLiteral("\"да\"")));
        editor.setSelectionStart(from);
        // Two quotes and two letters.
        editor.setSelectionLength(4);
        w->commands().run(CommandId::Typograph);
        QCOMPARE(editor.line(0),
                 QStringLiteral("<p class=\"a-b\">Он сказал &laquo;да&raquo; - и ушёл...</p>"));
        // The selection grows with the replacement, from 4 to 16 characters, so it still covers
        // the same words.
        QCOMPARE(editor.selectedText(), QStringLiteral("&laquo;да&raquo;"));
        // The window is still open here, so the option is written when it changes, not at exit.
        QVERIFY(folder.readFile(QStringLiteral("Setting.ini")).contains("TypographReferences=1"));
    }

    void spellingIsOnByDefaultAndItsOptionIsKept() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        {
            // The inner block closes the first window before the file is read and a second window
            // is started.
            auto w = start(folder, prompter);
            QAction* action = w->commands().action(CommandId::Spelling);
            QVERIFY(action->isCheckable());
            QVERIFY(action->isChecked());
            auto* spelling = w->findChild<SpellController*>(QStringLiteral("Spelling"));
            QVERIFY(spelling->isEnabled());
            action->trigger();
            QVERIFY(!spelling->isEnabled());
        }
        QVERIFY(folder.readFile(QStringLiteral("Setting.ini")).contains("Spelling=0"));
        // The first half shows that the option is saved, this half that it is loaded; start writes
        // the settings again, so the key is passed in.
        auto w = start(folder, prompter, {"[Checks]", "Spelling=0"});
        QVERIFY(!w->commands().action(CommandId::Spelling)->isChecked());
        QVERIFY(!w->findChild<SpellController*>(QStringLiteral("Spelling"))->isEnabled());
    }

    void theCommandsAreInTheTextMenu() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("TextMenu"));
        QVERIFY(menu);
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->objectName();
        // Only presence is checked here, and the message names the missing action.
        for (const char* name : {"Action231", "Action232", "Action233", "Action234"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
    }
};

QTEST_MAIN(ChecksWindowTest)
#include "test_checks_window.moc"
