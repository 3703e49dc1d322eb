// The main window's timers and tool-tips.
#include "app/hint_controller.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QFile>
#include <QHelpEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

class MainWindowTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<TMAIN> start(ProgramFolderFixture& folder, ScriptedPrompter& prompter,
                                        QStringList mainKeys) {
        folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0"} + mainKeys);
        return startProgram(folder.folder(), prompter, QString());
    }

    static QToolButton* openButton(TMAIN& w) {
        auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        return qobject_cast<QToolButton*>(
            bar->widgetForAction(w.commands().action(CommandId::Open)));
    }

    // What hovering a button long enough does.
    static bool sendToolTip(QToolButton* button) {
        const QPoint centre = button->rect().center();
        QCursor::setPos(button->mapToGlobal(centre));
        QHelpEvent help(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        return QCoreApplication::sendEvent(button, &help);
    }

private slots:
    // The timer runs at the defaults, but a tick saves only a modified document bound to a
    // file: an untitled one never gets the Save As dialog from it.
    void autoSaveTickSavesOnlyModifiedBoundDocuments() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {});
        QVERIFY(w->autoSaveTimer()->isActive());
        w->autoSaveTimer()->setInterval(10);
        QTest::qWait(100);
        QVERIFY(prompter.fileRequests.isEmpty());
        w->editor()->setSelectedText(QStringLiteral("typed"));
        QTest::qWait(100);
        QVERIFY(prompter.fileRequests.isEmpty()); // untitled: no Save As from the timer
        const QString bound = folder.path("bound.html");
        w->document().bind(bound);
        QTRY_COMPARE(folder.readFile("bound.html"), QByteArray("typed\r\n"));
        QVERIFY(!w->document().documentModified);
        // Nothing more to save: a later tick leaves whatever is in the file.
        QFile outside(bound);
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("outside");
        outside.close();
        QTest::qWait(100);
        QCOMPARE(folder.readFile("bound.html"), QByteArray("outside"));
    }

    void autoSaveOffLeavesTheTimerStopped() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {"AutoSave=0"});
        QVERIFY(!w->autoSaveTimer()->isActive());
    }

    void hintsOffShowNoToolTip() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {"Hint=0"});
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        sendToolTip(openButton(*w));
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(!w->hints()->balloon());
    }

    void plainToolTipWhenBalloonsAreOff() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {"CoolHint=0"});
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        sendToolTip(openButton(*w));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Открыть файл"));
        QToolTip::hideText();
    }

    void balloonAppearsAfterItsPause() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {});
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QToolButton* button = openButton(*w);
        sendToolTip(button);
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(!w->hints()->balloon() || !w->hints()->balloon()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(w->hints()->balloon() && w->hints()->balloon()->isVisible(), 3000);
        QWidget* balloon = w->hints()->balloon();
        QCOMPARE(balloon->width(), 254);
        // Above the button and to its left: the tail points down-right at it.
        const QPoint tip = button->mapToGlobal(QPoint(button->width() / 2, 0));
        QVERIFY(balloon->geometry().bottom() <= tip.y());
        QVERIFY(balloon->geometry().left() < tip.x());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!balloon->isVisible());
    }

    // Near the screen's left edge the balloon is pushed onto the screen; its tail still points
    // at the button under the pointer.
    void balloonTailPointsAtTheButtonAtTheScreensEdge() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter, {});
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->move(w->screen()->availableGeometry().topLeft() + QPoint(0, 300));
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        auto* button = qobject_cast<QToolButton*>(
            bar->widgetForAction(w->commands().action(CommandId::BrowserPreview)));
        QVERIFY(button);
        sendToolTip(button);
        QTRY_VERIFY_WITH_TIMEOUT(w->hints()->balloon() && w->hints()->balloon()->isVisible(), 3000);
        QWidget* balloon = w->hints()->balloon();
        const QPoint tip = button->mapToGlobal(QPoint(button->width() / 2, 0));
        QVERIFY(tip.x() - balloon->x() < 230); // pushed: the default tail would miss it
        QCOMPARE(balloon->x() + balloon->property("tailTipX").toInt(), tip.x());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
