// Start-up and exit of the main window, run for real in a throw-away program folder.
#include "app/confirm_window.h"
#include "app/not_file_window.h"
#include "app/progress_window.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "core/ini_file.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// This header goes into Setting.ini before the window starts. Tests pass it alone when every other
// setting may keep its default.
const QStringList kNoSplash = {QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")};

// Puts the caller's lines after the [MAIN] header, so keys given first still belong to [MAIN]
// until the caller writes another section name. {"OpenFile=1", "[OPTIONS]", "NumberLines=1"} sets
// OpenFile in [MAIN] and NumberLines in [OPTIONS]. An empty list gives the same file as kNoSplash.
QStringList withNoSplash(QStringList lines) {
    // Only the start-up test of the splash itself waits for it.
    return QStringList{QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")} + lines;
}

} // namespace

// Starts the main window through startProgram() in a folder of its own for each test and checks
// what the user would see, what was asked and what reached the disk. Settings and documents have
// to be written before the start, because that is when they are read. The locals are declared as
// folder, prompter, window, so the window is destroyed first, while the other two still exist.
// Questions and error messages go to the ScriptedPrompter, which records them in asked and
// messages, so no test waits for a person.
class StartupTest : public QObject {
    Q_OBJECT

private:
    // Looks the action up through the window's own command table, so triggering it or reading its
    // check mark tests the object the program itself uses. The result is used without a null
    // check, so the id must belong to a registered command.
    static QAction* action(TMAIN& w, CommandId id) { return w.commands().action(id); }
    // Builds a new IniFile on each call, so a check reads Setting.ini in the test's folder and not
    // a value the window holds in memory.
    static IniFile ini(const ProgramFolderFixture& f) {
        return IniFile(f.path(QStringLiteral("Setting.ini")));
    }

private slots:
    // No Setting.ini is written here, so each value checked below is the program's built-in
    // default, the splash included.
    void firstStartUsesTheDefaults() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        bool splashSeen = false;
        // Fires inside the splash loop, which processes events while the picture is up.
        QTimer probe;
        // Top-level widgets are searched by object name because the splash is created inside
        // startProgram() and the test gets no pointer to it. The visibility test matters: a splash
        // that was built but not shown must not count.
        connect(&probe, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TSplashForm") && w->isVisible())
                    splashSeen = true;
        });
        // The probe has to run before startProgram(), which returns only after the splash is over.
        // A timer started later would find nothing.
        probe.start(50);
        auto w = startProgram(folder.folder(), prompter, QString());
        probe.stop();
        QVERIFY(splashSeen);

        QCOMPARE(w->size(), QSize(400, 300));
        QCOMPARE(w->pos(), QPoint(50, 50));
        // The command number is the failure text, since the same check runs for four commands and
        // the line alone would not tell which one failed.
        for (CommandId id : {CommandId::ShowToolBar, CommandId::ShowFormatBar,
                             CommandId::ShowSideWindow, CommandId::ShowStatusBar})
            QVERIFY2(action(*w, id)->isChecked(), qPrintable(QString::number(commandNumber(id))));
        QVERIFY(w->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->isVisible());
        QVERIFY(w->findChild<QToolBar*>(QStringLiteral("ToolBar2"))->isVisible());
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
        QVERIFY(w->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->isVisible());
        QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 0);
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("Безымянный.html"));
        // 120 is a fixed width for the untitled name, not one worked out from its length. At the 7
        // pixels a character used for an opened file, the 15 characters would give 105.
        QCOMPARE(w->statusPanel(0)->width(), 120);
        QCOMPARE(w->document().documentFileName, QStringLiteral("Безымянный.html"));
        QVERIFY(!w->document().documentModified);
        QVERIFY(w->autoSaveTimer()->isActive());
        // The interval is in milliseconds, so auto-save is due once a minute.
        QCOMPARE(w->autoSaveTimer()->interval(), 60000);
        QVERIFY(!w->missingFileTimer()->isActive());
        // The title may be set only after events have run, so this check retries while the event
        // loop turns. A plain compare could run too early.
        QTRY_COMPARE(w->windowTitle(),
                     QStringLiteral("MIRDAX Tagwrighter v.1.0 \u2014 Безымянный.html"));
        QVERIFY(prompter.asked.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
    }

    // The reverse of the first-start test. The probe here leaves out the visibility check, so even
    // a splash that is created and kept hidden makes the test fail.
    void noSplashWhenSwitchedOff() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        bool splashSeen = false;
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TSplashForm"))
                    splashSeen = true;
        });
        // An interval of 0 fires on each turn of the event loop, which leaves a short-lived splash
        // little chance to slip between two looks.
        probe.start(0);
        auto w = startProgram(folder.folder(), prompter, QString());
        // Gives the probe at least one turn even if startProgram() processed no events. Without it
        // the flag could stay false because nobody looked.
        QCoreApplication::processEvents();
        probe.stop();
        QVERIFY(!splashSeen);
    }

    void otherWindowsAreCreatedOnceInOrder() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        // The list is compared in full, so a missing, extra, repeated or moved window fails. It
        // has 25 names, and the after-first-paint test relies on that number and on TOpen2 being
        // the last.
        const QStringList expected = {
            "TOption",       "TForm2",    "TForm3",   "TForm4",     "TForm5",
            "TAbout",        "TSovety",   "TNew1",    "TOpen1",     "THTML11",
            "TCSS1",         "TNotFile1", "TSymbol",  "TExit1",     "TData",
            "TStatystic",    "TImage1",   "TText1",   "TProgr",     "TGoToLine",
            "TDeleteScript", "TPHP1",     "TTEGEdit", "TCreateCSS", "TOpen2"};
        QCOMPARE(w->windows().creationOrder(), expected);
        for (const QString& name : expected) {
            QWidget* win = w->windows().window(name);
            // Two conditions in one: the lookup by name must find the window, and creating it must
            // not have shown it.
            QVERIFY2(win && !win->isVisible(), qPrintable(name));
            QCOMPARE(win->objectName(), name);
        }
        QCOMPARE(w->windows().window("TOption")->windowTitle(), QStringLiteral("Праметры..."));
        QCOMPARE(w->windows().window("TExit1")->windowTitle(), QStringLiteral("Выход"));
        QCOMPARE(w->windows().window("TOpen1")->windowTitle(), QStringLiteral("Открыть файл"));
    }

    // The program's own start: the main window is shown before the other windows exist; they
    // follow its first paint in the same order, a window needed earlier brings those before it
    // along, and the end state is that of creating them all first.
    void otherWindowsFollowTheFirstPaint() {
        ProgramFolderFixture folder;
        folder.writeFile("page.htm", "line 1\r\nline 2\r\n");
        // OpenFile and FileName fall under [MAIN] and NumberLines under [OPTIONS]. Both leave a
        // trace in the editor, the text and the gutter width, which shows later that the delayed
        // steps really ran.
        folder.writeSettings(withNoSplash(
            {"OpenFile=1", "FileName=" + folder.path("page.htm"), "[OPTIONS]", "NumberLines=1"}));
        ScriptedPrompter prompter;
        // The fourth argument selects the delayed creation. The other tests leave it out and find
        // the windows in place as soon as startProgram() returns.
        auto w = startProgram(folder.folder(), prompter, QString(),
                              TMAIN::WindowTiming::AfterFirstPaint);
        QVERIFY(w->isVisible());
        // This must come before any lookup or event processing, since either one creates windows.
        // The editor still holds its single empty line, so the remembered file has not been loaded
        // yet.
        QVERIFY(w->windows().creationOrder().isEmpty());
        QVERIFY(w->editor()->editorText() == QStringLiteral("\r\n"));

        const QStringList firstThree = {"TOption", "TForm2", "TForm3"};
        // Asking for the third window by name creates the first two as well, so the order list
        // grows from 0 to 3 entries in one call.
        QVERIFY(w->windows().window("TForm3"));
        QCOMPARE(w->windows().creationOrder(), firstThree);

        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Waits for the rest to follow the first paint. The three windows made early must not be
        // made again: 3 earlier plus 22 new ones gives 25, and index 24 is the last.
        QTRY_COMPARE(w->windows().creationOrder().size(), 25);
        QCOMPARE(w->windows().creationOrder().at(24), QStringLiteral("TOpen2"));
        for (const QString& name : w->windows().creationOrder())
            QVERIFY2(!w->windows().window(name)->isVisible(), qPrintable(name));
        // The creation effects: options applied, the last file reopened, nothing modified.
        QCOMPARE(w->editor()->editorText(), QStringLiteral("line 1\r\nline 2\r\n"));
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("page.htm"));
        QCOMPARE(w->editor()->gutterWidth(), 30);
        QVERIFY(w->autoSaveTimer()->isActive());
        QVERIFY(!w->document().documentModified);
        // An unknown name yields null; the lookup does not create a window for it.
        QVERIFY(!w->windows().window("TNothing"));
    }

    void exitWritesSettingsBack() {
        ProgramFolderFixture folder;
        // ToolPaste starts at 7 so that the 0 found after the exit can only come from the
        // program's write. TegBar=1 shows the formatting bar, so the single trigger below hides
        // it.
        folder.writeSettings(withNoSplash({"[RAZNOE]", "ToolPaste=7", "TegBar=1"}));
        ScriptedPrompter prompter;
        {
            // The block ends the window's life before the file is read and before a second window
            // starts in the same folder.
            auto w = startProgram(folder.folder(), prompter, QString());
            w->resize(640, 480);
            w->move(70, 80);
            // The side panel's "x" hides the panel and unticks its command.
            w->findChild<QToolButton*>(QStringLiteral("SpeedButton5"))->click();
            QVERIFY(!w->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
            QVERIFY(!action(*w, CommandId::ShowSideWindow)->isChecked());
            action(*w, CommandId::ShowFormatBar)->trigger(); // hide the formatting bar
            w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
            // Set directly, without saving anything. It is this path that comes back as FileName
            // under [MAIN] after the exit.
            w->document().saveDialogPath = QStringLiteral("/tmp/x.html");
            // close() returns true only when the window accepts the closing, so a refused exit
            // shows up here and not as a puzzling settings mismatch below.
            QVERIFY(w->close());
            QVERIFY(prompter.asked.isEmpty()); // not modified: no question
        }
        IniFile s = ini(folder);
        QCOMPARE(s.readInteger("SIZE", "Width", 0), 640);
        QCOMPARE(s.readInteger("SIZE", "Height", 0), 480);
        QCOMPARE(s.readInteger("SIZE", "Left", 0), 70);
        QCOMPARE(s.readInteger("SIZE", "Top", 0), 80);
        // The fallback of -1 is a value the exit does not write, so a key that is absent cannot
        // pass for a stored 0 or 1.
        QCOMPARE(s.readInteger("RAZNOE", "ToolBar", -1), 1);
        QCOMPARE(s.readInteger("RAZNOE", "TegBar", -1), 0);
        QCOMPARE(s.readInteger("RAZNOE", "Add", -1), 0);
        QCOMPARE(s.readInteger("RAZNOE", "ToolPaste", -1), 0);
        QCOMPARE(s.readInteger("RAZNOE", "StatusBar", -1), 1);
        QCOMPARE(s.readInteger("RAZNOE", "ActivePage", -1), 1);
        QCOMPARE(s.readString("MAIN", "FileName", "?"), QStringLiteral("/tmp/x.html"));
        // The fallback "?" separates a key written with an empty value from one that is not there
        // at all: the first reads as an empty string, the second as "?".
        QCOMPARE(s.readString("MAIN", "SaveOpenFile", "?"), QString());
        QCOMPARE(s.readString("MAIN", "SaveSaveFile", "?"), QString());

        // The next start shows what was left.
        auto again = startProgram(folder.folder(), prompter, QString());
        QVERIFY(!again->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
        QVERIFY(!action(*again, CommandId::ShowSideWindow)->isChecked());
        QVERIFY(!again->findChild<QToolBar*>(QStringLiteral("ToolBar2"))->isVisible());
        QCOMPARE(again->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 1);
        QCOMPARE(again->size(), QSize(640, 480));
    }

    // Each row is one line for the [RAZNOE] section with the tool bar state and page index it must
    // lead to. A tool bar value of 2 hides the bar just as 0 does, so it is not read as "anything
    // but zero". ActivePage=2 selects index 1, the same page that the exit stores as 1, and text
    // that is no number falls back to index 0.
    void panelSettingsFollowTheirRules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("toolBarShown");
        QTest::addColumn<int>("page");
        QTest::newRow("ToolBar=2 hides") << "ToolBar=2" << false << 0;
        QTest::newRow("ToolBar=0 hides") << "ToolBar=0" << false << 0;
        QTest::newRow("ActivePage=2 notebook") << "ActivePage=2" << true << 1;
        QTest::newRow("ActivePage=letters scripts") << "ActivePage=abc" << true << 0;
    }
    void panelSettingsFollowTheirRules() {
        QFETCH(QString, line);
        QFETCH(bool, toolBarShown);
        QFETCH(int, page);
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({"[RAZNOE]", line}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        // The bar and the check mark of its command are tested separately, since a bar hidden
        // without unticking the command would make the next trigger go the wrong way.
        QCOMPARE(w->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->isVisible(), toolBarShown);
        QCOMPARE(action(*w, CommandId::ShowToolBar)->isChecked(), toolBarShown);
        QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), page);
    }

    // With no [RAZNOE] section the bars start visible, so the first trigger must hide and the
    // second show again. The check mark has to follow in both directions.
    void visibilityCommandsToggle() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        action(*w, CommandId::ShowToolBar)->trigger();
        QVERIFY(!bar->isVisible());
        QVERIFY(!action(*w, CommandId::ShowToolBar)->isChecked());
        action(*w, CommandId::ShowToolBar)->trigger();
        QVERIFY(bar->isVisible());
        QVERIFY(action(*w, CommandId::ShowToolBar)->isChecked());
        action(*w, CommandId::ShowStatusBar)->trigger();
        QVERIFY(!w->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->isVisible());
    }

    // Both files exist and OpenFile=1 asks for the remembered one, so only the precedence of the
    // command line decides which text is loaded.
    void commandLineFileBeatsTheRememberedFile() {
        ProgramFolderFixture folder;
        folder.writeFile("remembered.html", "old\r\n");
        // The bytes on disk are CP1251. The Cyrillic letters compare equal below only if loading
        // decodes them with that code page.
        folder.writeFile("given.html", cp1251::encode(QStringLiteral("<b>Привет</b>\r\n")));
        folder.writeSettings(
            withNoSplash({"OpenFile=1", "FileName=" + folder.path("remembered.html")}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, folder.path("given.html"));
        QCOMPARE(w->editor()->editorText(), QStringLiteral("<b>Привет</b>\r\n"));
        // A file from the command line sets three paths at once: the document's own and the
        // starting points of the Open and Save dialogs. Compare the test of the remembered dialog
        // paths, where the document's own stays empty.
        QCOMPARE(w->document().documentPath, folder.path("given.html"));
        QCOMPARE(w->document().openDialogPath, folder.path("given.html"));
        QCOMPARE(w->document().saveDialogPath, folder.path("given.html"));
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("given.html"));
        // The panel is sized at 7 pixels a character: "given.html" has 10 characters, hence 70.
        QCOMPARE(w->statusPanel(0)->width(), 7 * 10);
        QVERIFY(!w->document().documentModified);
        QVERIFY(!w->missingFileTimer()->isActive());
        // The window is still open here, so this key has to be in the file already; waiting for
        // the exit to write it would fail the check.
        QCOMPARE(ini(folder).readString("MAIN", "OpenFileName"), folder.path("given.html"));
        // Undo has nothing to take back: loading is not an edit.
        w->commands().run(CommandId::Undo);
        QCOMPARE(w->editor()->editorText(), QStringLiteral("<b>Привет</b>\r\n"));
    }

    void titleNamesTheDocumentAndMarksChanges() {
        ProgramFolderFixture folder;
        folder.writeFile("index.html", "<p>\r\n");
        folder.writeSettings(withNoSplash({}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, folder.path("index.html"));
        w->show();
        const QString caption = QStringLiteral("MIRDAX Tagwrighter v.1.0 \u2014 index.html");
        QTRY_COMPARE(w->windowTitle(), caption);
        // A real key press goes through the editor's input handling, so this also shows that
        // typing, and not only a call to insert(), sets the modified flag.
        QTest::keyClick(w->editor(), Qt::Key_X);
        QVERIFY(w->document().documentModified);
        QTRY_COMPARE(w->windowTitle(), caption + QStringLiteral(" *"));
        // The document already has a path from the command line, so Save needs no file name. None
        // is scripted in the prompter.
        w->commands().run(CommandId::Save);
        QVERIFY(!w->document().documentModified);
        QTRY_COMPARE(w->windowTitle(), caption);
    }

    void untitledDocumentKeepsItsNameInTheTitle() {
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        w->show();
        const QString caption = QStringLiteral("MIRDAX Tagwrighter v.1.0 \u2014 Безымянный.html");
        QTRY_COMPARE(w->windowTitle(), caption);
        QTest::keyClick(w->editor(), Qt::Key_X);
        // The two places differ on purpose: the first edit empties the file name panel, while the
        // title keeps the untitled name and adds the star.
        QCOMPARE(w->statusPanel(0)->text(), QString()); // the status bar's rule for an edit
        QTRY_COMPARE(w->windowTitle(), caption + QStringLiteral(" *"));
        // Closing a modified document asks through TExit1. Clearing the flag lets the window go
        // without a question this test has no answer for.
        w->document().documentModified.set(false);
    }

    void rememberedFileIsReopened() {
        ProgramFolderFixture folder;
        folder.writeFile("page.htm", "line 1\r\nline 2\r\n");
        folder.writeSettings(withNoSplash({"OpenFile=1", "FileName=" + folder.path("page.htm")}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QCOMPARE(w->editor()->editorText(), QStringLiteral("line 1\r\nline 2\r\n"));
        QCOMPARE(w->document().documentPath, folder.path("page.htm"));
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("page.htm"));
        QVERIFY(!w->document().documentModified);
        QVERIFY(!w->missingFileTimer()->isActive());
    }

    // The answer column is what the missing-file window returns, and the command column is what
    // must run because of it. An empty name and a path that does not exist are both treated as a
    // missing file.
    void missingRememberedFileShowsTheMissingFileWindow_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<CommandId>("command");
        QTest::newRow("empty name, create new")
            << QString() << int(NotFileWindow::CreateNew) << CommandId::NewDocument;
        QTest::newRow("gone file, find")
            << "/nonexistent/gone.html" << int(NotFileWindow::Find) << CommandId::Open;
        // Closed runs neither Open nor New; Exit stands for "no command" here.
        QTest::newRow("closed") << QString() << int(NotFileWindow::Closed) << CommandId::Exit;
    }
    // Follows the whole chain: the start arms a timer, the timer opens the window through the
    // prompter, and the window's answer triggers Open, New or neither.
    void missingRememberedFileShowsTheMissingFileWindow() {
        QFETCH(QString, fileName);
        QFETCH(int, answer);
        QFETCH(CommandId, command);
        ProgramFolderFixture folder;
        folder.writeSettings(
            withNoSplash({"OpenFile=1", "FileName=" + fileName, "SovetyOnLoad=0"}));
        ScriptedPrompter prompter;
        bool blinked = false;
        // The handler stands in for the user while the window is up. It has to show the window
        // itself to see it blink, and the value it returns becomes the window's answer.
        prompter.onWindow("TNotFile1", [&](QDialog& d) {
            auto& window = static_cast<NotFileWindow&>(d);
            window.show();
            const bool before = window.stopSign()->isVisible();
            // The wait must cover an odd number of changes of the stop sign. After an even number
            // it would look as it did at first, and the blinking would go unnoticed.
            QTest::qWait(600);
            blinked = window.isBlinking() && window.stopSign()->isVisible() != before;
            return answer;
        });
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(w->missingFileTimer()->isActive());
        QVERIFY(w->missingFileTimer()->isSingleShot());
        QCOMPARE(w->missingFileTimer()->interval(), 1000);
        QVERIFY(prompter.asked.isEmpty()); // not before the event loop runs
        // The spies must be attached before the event loop turns, because the command runs as soon
        // as the window has been answered.
        QSignalSpy find(action(*w, CommandId::Open), &QAction::triggered);
        QSignalSpy create(action(*w, CommandId::NewDocument), &QAction::triggered);
        // The timer needs 1000 ms and the handler another 600, so 3000 leaves 1400 ms to spare on
        // a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(prompter.asked, QStringList{"TNotFile1"}, 3000);
        QVERIFY(blinked);
        // The prompter only returns an answer, so hiding the window and stopping its blinking is
        // left to the program. A blink left running would go on behind a hidden window.
        QVERIFY(!w->windows().notFile()->isVisible());
        QVERIFY(!w->windows().notFile()->isBlinking());
        QCOMPARE(find.count(), command == CommandId::Open ? 1 : 0);
        QCOMPARE(create.count(), command == CommandId::NewDocument ? 1 : 0);
        QVERIFY(prompter.messages.isEmpty()); // never an error message
    }

    // A bad path given by the user is treated as an error and gets one message naming the file.
    // The program then carries on with an empty, untitled document.
    void unreadableCommandLineFileIsReportedAndStartUpGoesOn() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        const QString missing = folder.path("no-such.html");
        auto w = startProgram(folder.folder(), prompter, missing);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("no-such.html")));
        QVERIFY(w->document().documentPath.isEmpty());
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("Безымянный.html"));
        QCOMPARE(w->editor()->editorText(), QStringLiteral("\r\n"));
        QVERIFY(w->isVisible());
    }

    // The two remembered paths only tell the dialogs where to begin. If they became the document's
    // path, a plain Save would write new text over an old file. OpenFile=0 also keeps the
    // missing-file timer from starting.
    void rememberedDialogPathsDoNotBindTheDocument() {
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({"SaveOpen=1", "SaveOpenFile=/w/a.html", "SaveSave=1",
                                           "SaveSaveFile=/w/b.html", "OpenFile=0"}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QCOMPARE(w->document().openDialogPath, QStringLiteral("/w/a.html"));
        QCOMPARE(w->document().saveDialogPath, QStringLiteral("/w/b.html"));
        QVERIFY(w->document().documentPath.isEmpty());
        QVERIFY(!w->missingFileTimer()->isActive());
    }

    // The page is added between two starts because the command's state is checked straight after
    // each one: disabled without Help/index.html, enabled with it.
    void helpCommandFollowsTheHelpPage() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        {
            auto w = startProgram(folder.folder(), prompter, QString());
            QVERIFY(!action(*w, CommandId::Help)->isEnabled());
        }
        folder.writeFile("Help/index.html", "<html></html>");
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(action(*w, CommandId::Help)->isEnabled());
    }

    void escOnModifiedDocumentAsksOnce() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        // The window must be on screen before the focus is moved and keys are sent.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->editor()->insert(QStringLiteral("typed"));
        QVERIFY(w->document().documentModified);
        auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        // Focus sits in the script tree, not the editor, so Esc has to work from another control
        // of the main window too.
        tree->setFocus();

        // An answer must be queued before the key press, since the question is asked while the key
        // is being handled.
        prompter.answer("TExit1", ConfirmWindow::Cancel);
        QTest::keyClick(tree, Qt::Key_Escape);
        QCOMPARE(prompter.asked, QStringList{"TExit1"});
        QVERIFY(w->isVisible());

        prompter.answer("TExit1", ConfirmWindow::No);
        w->editor()->setFocus(); // a real key goes to the focused control
        QTest::keyClick(w->editor(), Qt::Key_Escape);
        QCOMPARE(prompter.asked, (QStringList{"TExit1", "TExit1"}));
        QVERIFY(!w->isVisible());
        // Leaving with No drops the text but still saves the settings: the key was not in the file
        // at the start, so 0 instead of -1 shows that the exit wrote it.
        QCOMPARE(ini(folder).readInteger("RAZNOE", "ToolPaste", -1), 0);
    }

    // The document is unmodified, so an exit would ask nothing. That is why the window's
    // visibility is the check that counts and the empty question list only adds to it.
    void escDoesNothingWhenTheOptionIsOff() {
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({"ExitOnEsc=0"}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::keyClick(w->editor(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(prompter.asked.isEmpty());
    }

    void exitConfirmationYesClosesOnlyWhenTheSaveWrote() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->editor()->insert(QStringLiteral("keep me"));
        QVERIFY(w->document().documentModified);

        // Save As cancelled: nothing was written, so the text must not be thrown away.
        prompter.answer("TExit1", ConfirmWindow::Yes);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(w->document().documentModified);

        prompter.answer("TExit1", ConfirmWindow::Yes);
        // A second Yes now comes with a file to save to. The save succeeds, so the same close()
        // that was refused above goes through.
        prompter.answerFile({true, folder.path("saved.html"), 1});
        QVERIFY(w->close());
        // Only the beginning is compared because the text was inserted before the line end that an
        // empty document already holds.
        QVERIFY(folder.readFile("saved.html").startsWith("keep me"));
    }

    void settingsThatCannotBeWrittenAreReportedOnce() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        // Must be done before the start, so both reading and writing meet a folder where a file is
        // expected. One message has to cover the whole run, however many settings fail to be
        // stored, and the window must still close.
        QDir(folder.path(QString())).mkdir("Setting.ini"); // a folder: no file can be written
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(w->close());
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("Setting.ini")));
        QVERIFY(!w->isVisible());
    }

    // The first start reads plain CP1251 text and the exit writes RTF under the same name, so the
    // second start has to recognise the other format. The Cyrillic text and line breaks must
    // survive the round trip.
    void notebookIsLoadedAndWrittenBackAsRtf() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        folder.writeFile("Note.dat", cp1251::encode(QStringLiteral("Заметка\r\nвторая строка")));
        ScriptedPrompter prompter;
        {
            auto w = startProgram(folder.folder(), prompter, QString());
            QCOMPARE(w->notebook()->toPlainText(), QStringLiteral("Заметка\nвторая строка"));
            w->notebook()->append(QStringLiteral("третья"));
            QVERIFY(!w->document().documentModified); // the notebook is not the document
            QVERIFY(w->close());
        }
        QVERIFY(folder.readFile("Note.dat").startsWith("{\\rtf"));
        auto again = startProgram(folder.folder(), prompter, QString());
        QCOMPARE(again->notebook()->toPlainText(),
                 QStringLiteral("Заметка\nвторая строка\nтретья"));
        QVERIFY(prompter.messages.isEmpty());
    }

    void scriptTreeIsLoadedFromTheCollectionFile() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        // A line without leading tabs becomes a top-level item, so two lines give two items in
        // file order.
        folder.writeFile("Scripts/Baze.dat", cp1251::encode(QStringLiteral("Часы\r\nМеню\r\n")));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QCOMPARE(w->scriptTree()->topLevelItemCount(), 2);
        QCOMPARE(w->scriptTree()->topLevelItem(1)->text(0), QStringLiteral("Меню"));
    }

    void malformedCollectionFileIsReportedAndStartUpGoesOn() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        // Leading tabs give the level: "a" is at 0 and "deep" at 3, with no item at 1 or 2 to hang
        // it on. The tree must end up empty, so the valid first line is not kept either.
        folder.writeFile("Scripts/Baze.dat", "a\r\n\t\t\tdeep\r\n");
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("Baze.dat")));
        QVERIFY(prompter.messages[0].text.contains(
            QStringLiteral("Invalid level (3) for item \"deep\"")));
        QCOMPARE(w->scriptTree()->topLevelItemCount(), 0);
        QVERIFY(w->isVisible());
    }

    void progressWindowSteps() {
        ProgramFolderFixture folder;
        folder.writeSettings(kNoSplash);
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        ProgressWindow* p = w->windows().progress();
        QVERIFY(p);
        QCOMPARE(p->size(), QSize(185, 17));
        p->showProgress();
        QVERIFY(p->isVisible());
        p->setMaximum(10);
        // The loop stops at 9 of 10, so the last value read back is 9. The bar is still short of
        // its maximum when the window is closed.
        for (int i = 0; i < 10; ++i)
            p->setPosition(i);
        QCOMPARE(p->bar()->value(), 9);
        QCOMPARE(p->bar()->maximum(), 10);
        p->closeProgress();
        QVERIFY(!p->isVisible());
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests. The moc file is
// included below it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
