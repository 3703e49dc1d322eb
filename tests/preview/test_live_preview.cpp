// The live preview in the main window, offscreen: F12 shows the pane beside the editor, the
// page follows the text, the caret and Ctrl+clicks; a missing engine is reported and the pane
// stays closed; the choice is kept in Setting.ini.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/ini_file.h"
#include "editor/code_editor.h"
#include "preview/live_preview.h"
#include "preview/live_preview_pane.h"
#include "preview/live_web_view.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QSplitter>
#include <QTest>

namespace {

QVariant evaluate(LivePreview& preview, const QString& script) {
    QVariant result;
    bool done = false;
    preview.pane()->view().runScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QStringLiteral("<no answer>");
    return result;
}

} // namespace

// Each test starts the whole program on its own settings folder through start(), drives it by its
// commands and editor, and waits on conditions, because rendering goes on in the background. Most
// waits compare renders() with a count noted earlier, so an older render cannot satisfy them.
class LivePreviewTest : public QObject {
    Q_OBJECT

    void start(ProgramFolderFixture& folder, const QStringList& extra = {}) {
        // The settings are written before the program starts, since it reads them then. The extra
        // lines follow the [MAIN] ones, so keys for another section have to bring their own
        // header.
        folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0", "SovetyOnLoad=0"} + extra);
        m_window = startProgram(folder.folder(), m_prompter, QString());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_preview = m_window->findChild<LivePreview*>(QStringLiteral("LivePreview"));
        QVERIFY(m_preview);
    }

    // Declared before the window, which is given this prompter, so it is destroyed after it.
    ScriptedPrompter m_prompter;
    std::unique_ptr<TMAIN> m_window;
    // Belongs to the window; cleanup clears it as soon as the window is gone.
    LivePreview* m_preview = nullptr;

private slots:
    // Runs after each test. Clearing the messages lets the next test count its own from zero.
    void cleanup() {
        m_window.reset();
        m_preview = nullptr;
        m_prompter.messages.clear();
    }

    void offByDefaultAndNoEngineAtStart() {
        ProgramFolderFixture folder;
        start(folder);
        // Gives work queued at the start a chance to run, so a pane opened late would still be
        // noticed.
        QTest::qWait(50);
        QVERIFY(!m_preview->isShown());
        // The splitter must not exist yet: the editor's layout is left alone until the pane is
        // first wanted.
        QVERIFY(!m_window->findChild<QSplitter*>(QStringLiteral("PreviewSplitter")));
        QAction* action = m_window->commands().action(CommandId::LivePreview);
        QVERIFY(action->isCheckable());
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F12));
    }

    void missingEngineIsReportedAndPaneStaysClosed() {
        ProgramFolderFixture folder;
        start(folder);
        // Set before the command is triggered, because the engine is loaded only when the pane is
        // asked for.
        m_preview->setModuleName("libtw_no_such_module.so");
        m_window->commands().action(CommandId::LivePreview)->trigger();
        QCOMPARE(m_prompter.messages.size(), 1);
        QVERIFY(
            m_prompter.messages.front().text.contains(QStringLiteral("libtw_no_such_module.so")));
        // Triggering a checkable action ticks it, so after the failure the tick has to be taken
        // back to match the closed pane.
        QVERIFY(!m_window->commands().action(CommandId::LivePreview)->isChecked());
        QVERIFY(!m_preview->isShown());
        // Editing goes on.
        m_window->editor()->setFocus();
        QTest::keyClicks(m_window->editor(), "ok");
        QVERIFY(m_window->editor()->editorText().contains(QStringLiteral("ok")));
    }

    void typedTextAppearsFollowsCaretAndPicks() {
        ProgramFolderFixture folder;
        start(folder);
        CodeEditor* editor = m_window->editor();
        m_window->commands().action(CommandId::LivePreview)->trigger();
        QVERIFY(m_preview->isShown());
        QVERIFY(m_window->commands().action(CommandId::LivePreview)->isChecked());
        // The long limit covers starting the engine, which happens on first use.
        QVERIFY(QTest::qWaitFor([&] { return m_preview->renders() >= 1; }, 60000));

        // The heading sits at offset 0, which the pick below relies on; 200 paragraphs make the
        // page taller than the pane, so there is something to scroll.
        QString page = QStringLiteral("<h1>Привет</h1>\r\n");
        for (int i = 0; i < 200; ++i)
            page += QStringLiteral("<p>строка %1</p>\r\n").arg(i);
        page += QStringLiteral("<p id=last>конец</p>\r\n");
        editor->setFocus();
        editor->selectAll();
        editor->setSelectedText(page);
        const int before = m_preview->renders();
        QVERIFY(QTest::qWaitFor([&] { return m_preview->renders() > before; }, 20000));
        QCOMPARE(evaluate(*m_preview, QStringLiteral("document.querySelector('h1').textContent"))
                     .toString(),
                 QStringLiteral("Привет"));
        // The page has to report the charset of the file, not that of the way its text reached the
        // engine.
        QCOMPARE(evaluate(*m_preview, QStringLiteral("document.characterSet")).toString(),
                 QStringLiteral("windows-1251"));

        // The caret on the last paragraph scrolls it into view.
        editor->setSelectionStart(int(page.indexOf(QStringLiteral("конец"))));
        // Scrolling follows the caret with a delay, so the position is asked for again until it
        // has moved.
        QVERIFY(QTest::qWaitFor(
            [&] { return evaluate(*m_preview, QStringLiteral("window.scrollY")).toDouble() > 100; },
            10000));

        // A pick on the heading puts the caret on its start tag.
        evaluate(*m_preview, QStringLiteral("var e = new MouseEvent('click', {bubbles: true, "
                                            "ctrlKey: true}); "
                                            "document.querySelector('h1').dispatchEvent(e); 1"));
        // The caret was last put near the end, so 0 can only come from the pick. The event
        // bubbles, so a listener higher in the page receives it too.
        QVERIFY(QTest::qWaitFor([&] { return editor->selectionStart() == 0; }, 10000));

        // Hidden and shown again: the choice and the split are stored.
        m_window->commands().action(CommandId::LivePreview)->trigger();
        QVERIFY(!m_preview->isShown());
        // The default of -1 tells a key that was never written from a stored 0.
        QCOMPARE(
            m_window->ini().readInteger(QStringLiteral("PREVIEW"), QStringLiteral("Visible"), -1),
            0);
        QVERIFY(m_window->ini().readInteger(QStringLiteral("PREVIEW"), QStringLiteral("PaneShare"),
                                            -1) > 0);
    }

    void neverEndingScriptIsStopped() {
        ProgramFolderFixture folder;
        start(folder);
        m_window->commands().action(CommandId::LivePreview)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return m_preview->renders() >= 1; }, 60000));
        CodeEditor* editor = m_window->editor();
        editor->selectAll();
        editor->setSelectedText(QStringLiteral("<p>loop</p><script>while(true){}</script>\r\n"));
        // The script never returns, so the render can end only by the time limit; 15 seconds are
        // added for stopping it and showing the message.
        QVERIFY(QTest::qWaitFor([&] { return m_preview->pane()->hasMessage(); },
                                LivePreview::kRenderLimitMs + 15000));
        QVERIFY(m_preview->pane()->message().contains(QStringLiteral("остановлена")));
        // The next version renders again in a new process.
        const int before = m_preview->renders();
        editor->selectAll();
        editor->setSelectedText(QStringLiteral("<p>fine</p>\r\n"));
        QVERIFY(QTest::qWaitFor([&] { return m_preview->renders() > before; }, 30000));
        // The page must answer scripts again and hold only the new text, nothing of the looping
        // one.
        QCOMPARE(
            evaluate(*m_preview, QStringLiteral("document.body.textContent.trim()")).toString(),
            QStringLiteral("fine"));
    }

    // Too large for one address: written into an empty page of the same charset and base.
    void largePageIsWrittenIn() {
        ProgramFolderFixture folder;
        start(folder);
        m_window->commands().action(CommandId::LivePreview)->trigger();
        QVERIFY(QTest::qWaitFor([&] { return m_preview->renders() >= 1; }, 60000));
        // Mostly a comment, cheap for the engine to lay out.
        QString page = QStringLiteral("<p>начало</p><!--");
        const QString line = QStringLiteral("комментарий, который ничего не стоит разметке\r\n");
        while (page.size() < 1100 * 1024)
            page += line;
        // The heading comes after the long comment, so finding it shows that the text arrived to
        // its end.
        page += QStringLiteral("--><h2 id=end>конец</h2>\r\n");
        CodeEditor* editor = m_window->editor();
        // Noted before the text is loaded, so the first, small page does not count.
        const int before = m_preview->renders();
        editor->loadText(page);
        QVERIFY(QTest::qWaitFor([&] { return m_preview->renders() > before; }, 60000));
        QCOMPARE(evaluate(*m_preview, QStringLiteral("document.getElementById('end').textContent"))
                     .toString(),
                 QStringLiteral("конец"));
        QCOMPARE(evaluate(*m_preview, QStringLiteral("document.characterSet")).toString(),
                 QStringLiteral("windows-1251"));
    }

    void shownAgainAtStartWhenLeftOpen() {
        ProgramFolderFixture folder;
        start(folder, {"[PREVIEW]", "Visible=1", "PaneShare=300"});
        // The pane may open only after the window is exposed, so the test waits instead of
        // checking at once.
        QVERIFY(QTest::qWaitFor([&] { return m_preview->isShown(); }, 10000));
        QVERIFY(m_window->commands().action(CommandId::LivePreview)->isChecked());
        auto* splitter = m_window->findChild<QSplitter*>(QStringLiteral("PreviewSplitter"));
        QVERIFY(splitter);
        // The editor has to be the first widget in the splitter. The cast gives both sides one
        // type, which QCOMPARE needs.
        QCOMPARE(splitter->widget(0), static_cast<QWidget*>(m_window->editor()));
    }
};

QTEST_MAIN(LivePreviewTest)
#include "test_live_preview.moc"
