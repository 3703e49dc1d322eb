// The main window's keyboard, tool-bar, placement and command-line rules.
#include "app/command_line.h"
#include "app/confirm_window.h"
#include "app/frame_fit.h"
#include "app/further_files.h"
#include "app/startup.h"
#include "app/tmain.h"
#include "app/window_placement.h"
#include "editor/code_editor.h"
#include "platform/launcher.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

// Checks the main window's rules, partly by calling the parsing and placement functions with
// tables of arguments and rectangles, partly by starting the program on a fixture folder and
// driving the window it returns. In the started tests the settings and documents are written
// first, because startProgram is what picks them up. A ScriptedPrompter stands in for the user: it
// collects messages and runs a callback for a dialog registered by name. The settings helper puts
// [MAIN] and LogoOnLoad=0 in front, so bare keys passed to it belong to [MAIN] until a line opens
// another section.
QStringList withNoSplash(QStringList lines) {
    return QStringList{QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")} + lines;
}

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table for the slot of the same
// name, which then runs once per row. A failed QVERIFY or QCOMPARE returns from the slot at once,
// so nothing after it runs.
class ShellBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("qtArgs");
        const QString existing = QStringLiteral("-reverse");
        using L = QStringList;
        QTest::newRow("nothing") << L{} << int(CommandLine::Action::Run) << "" << L{};
        QTest::newRow("help") << L{"--help"} << int(CommandLine::Action::Help) << "" << L{};
        QTest::newRow("short help") << L{"-h"} << int(CommandLine::Action::Help) << "" << L{};
        QTest::newRow("version") << L{"--version"} << int(CommandLine::Action::Version) << ""
                                 << L{};
        // The expected file is empty, so page.html is not created for this row. A plain name that
        // is not on disk is therefore not taken as the file and stays in qtArgs beside the style
        // option.
        QTest::newRow("Qt's options stay Qt's")
            << L{"-style", "fusion", "page.html"} << int(CommandLine::Action::Run) << ""
            << L{"-style", "fusion", "page.html"};
        QTest::newRow("an existing file that looks like an option")
            << L{"-reverse"} << int(CommandLine::Action::Run) << existing << L{};
        // The same argument as in the "help" row gives another action here, because a file of that
        // name exists: a file on disk wins over the program's own option.
        QTest::newRow("an existing file called --help")
            << L{"--help"} << int(CommandLine::Action::Run) << "--help" << L{};
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, file);
        QFETCH(QStringList, qtArgs);
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        // The rows name their files without a folder, so the parser can find them only if the
        // temporary directory is the current one while it runs.
        QDir::setCurrent(dir.path());
        // The rows whose file is named have it on disk.
        if (!file.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QList<QByteArray> bytes{"tagwrighter"};
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        // argv only borrows the buffers held by bytes. The list is therefore filled first, and
        // must stay alive and unchanged for as long as argv is in use.
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        const CommandLine line = parseCommandLine(int(argv.size()), argv.data());
        // Goes back before the comparisons, since a failing one would return with the process
        // still standing in a directory that is deleted with dir.
        QDir::setCurrent(before);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.file, file);
        QStringList left;
        // qtArgs has the shape of argv: the program name first and a null pointer last. Starting
        // at 1 and stopping one short skips both, so {name, null} has size 2 and leaves the list
        // empty. The ends are checked separately below.
        for (std::size_t i = 1; i + 1 < line.qtArgs.size(); ++i)
            left << QString::fromLocal8Bit(line.qtArgs[i]);
        QCOMPARE(left, qtArgs);
        QCOMPARE(line.qtArgs.back(), nullptr);
        QCOMPARE(QString::fromLocal8Bit(line.qtArgs.front()), QStringLiteral("tagwrighter"));
    }

    // "tagwrighter a.html b.html c.html": a.html opens here, each further file in a copy of the
    // program of its own; a copy that cannot start is reported by its file's name.
    void furtherCommandLineFilesOpenInCopies() {
        // Takes the place of the real launcher so that no process is started. It notes each file
        // it was asked to open, even when works is false and it reports failure.
        struct Recording : Launcher {
            QStringList opened;
            bool works = true;
            bool startSecondCopy() override { return works; }
            bool startCopyOpening(const QString& file) override {
                opened << file;
                return works;
            }
        } fake;
        QTemporaryDir dir;
        QStringList names;
        for (const char* name : {"a.html", "b.html", "c.html"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            names << f.fileName();
        }
        QList<QByteArray> bytes{"tagwrighter", names[0].toLocal8Bit(), "-reverse",
                                names[1].toLocal8Bit(), names[2].toLocal8Bit()};
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // The first existing file, a.html, becomes the window's own file, while -reverse, which
        // names no file here, does not stop the search.
        const CommandLine line = parseCommandLine(int(argv.size()), argv.data());
        QCOMPARE(line.file, names[0]);
        // Qt took "-reverse"; a name left over that names no file yet goes to a copy too.
        const QStringList further = furtherFiles(line, {"tagwrighter", "new.html"});
        QCOMPARE(further, QStringList({names[1], names[2], "new.html"}));
        // With no file chosen by the parser, the first leftover name, x, is kept for this window
        // and only y goes to a copy. The program name in front is not counted as a file.
        QCOMPARE(furtherFiles(parseCommandLine(1, argv.data()), {"tagwrighter", "x", "y"}),
                 QStringList{"y"});

        // setLauncher hands back the launcher it replaces. That one has to be put back before fake
        // goes out of scope, or the program would be left pointing at a dead local object.
        Launcher* real = setLauncher(&fake);
        ScriptedPrompter prompter;
        openFurtherFiles(further, nullptr, prompter);
        QCOMPARE(fake.opened, further);
        QVERIFY(prompter.messages.isEmpty());
        // From here the fake refuses to start copies, so the one file passed next must lead to
        // exactly one message, with its path in the platform's own separators.
        fake.works = false;
        openFurtherFiles({names[1]}, nullptr, prompter);
        setLauncher(real);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(QDir::toNativeSeparators(names[1])));
    }

    // A window's frame too must lie on the screen: a size saved at scale 1 is too big at
    // scale 2 (a 1280 x 1024 screen is 640 x 512 then) and the status bar would be off it.
    void frameFitsTheScreen_data() {
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("fitted");
        // Margins are left, top, right, bottom. On the 640 x 512 screen used below they leave 640
        // - 4 - 4 = 632 by 512 - 24 - 4 = 484 for the client area, whose corner can be no nearer
        // the screen's than (4, 24).
        const QMargins frame(4, 24, 4, 4);
        QTest::newRow("fits") << QRect(50, 50, 400, 300) << frame << QRect(50, 50, 400, 300);
        QTest::newRow("saved at scale 1")
            << QRect(50, 50, 900, 700) << frame << QRect(4, 24, 632, 484);
        // The size fits, so only the position changes: the bottom may reach 512 - 4 = 508, which
        // puts the top at 508 - 300 = 208. The left edge stays at 100.
        QTest::newRow("frame off the bottom")
            << QRect(100, 300, 400, 300) << frame << QRect(100, 208, 400, 300);
        QTest::newRow("no frame yet")
            << QRect(0, 0, 1000, 700) << QMargins() << QRect(0, 0, 640, 512);
        // The width grows from 300 to the minimum of 400 while the height is cut from 900 to 484,
        // so both limits act on one rectangle.
        QTest::newRow("not below the minimum")
            << QRect(0, 0, 300, 900) << frame << QRect(4, 24, 400, 484);
    }
    void frameFitsTheScreen() {
        QFETCH(QRect, client);
        QFETCH(QMargins, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(fitFrameInto(client, frame, QRect(0, 0, 640, 512), QSize(400, 200)), fitted);
    }

    void placement_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1920, 1040);
        Q_UNUSED(screen);
        QTest::newRow("on the screen") << QRect(50, 50, 400, 300) << QRect(50, 50, 400, 300);
        // A window past the right edge is moved, not shrunk: 1920 - 400 = 1520. The next row does
        // this on both axes, with 1040 - 300 = 740 for the top.
        QTest::newRow("off to the right") << QRect(2600, 50, 400, 300) << QRect(1520, 50, 400, 300);
        QTest::newRow("partly off") << QRect(1800, 900, 400, 300) << QRect(1520, 740, 400, 300);
        QTest::newRow("far up and left")
            << QRect(-99999, -99999, 400, 300) << QRect(0, 0, 400, 300);
        // An oversized window is first cut to the screen's size, after which the top left corner
        // is the only place where it fits.
        QTest::newRow("huge") << QRect(10, 10, 99999999, 99999999) << QRect(0, 0, 1920, 1040);
        QTest::newRow("below the minimum") << QRect(10, 10, 1, 1) << QRect(10, 10, 400, 200);
    }
    void placement() {
        QFETCH(QRect, wanted);
        QFETCH(QRect, placed);
        QCOMPARE(placeOnScreens(wanted, {QRect(0, 0, 1920, 1040)}, QSize(400, 200)), placed);
    }

    void placementPicksTheScreenItOverlapsMost() {
        const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
        // Only 100 pixels of the width lie on the second screen and none on the first. The second
        // is chosen, and the window moves left until it ends at that screen's edge: 2000 - 400 =
        // 1600.
        QCOMPARE(placeOnScreens(QRect(1900, 100, 400, 300), screens, QSize(400, 200)),
                 QRect(1600, 100, 400, 300));
        // Straddling two screens is not "on one screen": it moves onto the one it covers more.
        QCOMPARE(placeOnScreens(QRect(900, 100, 400, 300), screens, QSize(400, 200)),
                 QRect(1000, 100, 400, 300));
    }

    void savedGeometryOffTheScreenIsBroughtBack() {
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash(
            {"[SIZE]", "Left=99999", "Top=-99999", "Width=99999999", "Height=99999999"}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame's decoration is the desktop's; the window's own corner and size fit.
        QVERIFY2(area.contains(w->pos()) && w->width() <= area.width() &&
                     w->height() <= area.height(),
                 qPrintable(QDebug::toString(w->geometry()) + " in " + QDebug::toString(area)));
    }

    // A dialog larger than the main window, which sits in the screen's corner, is centred on it
    // but not pushed off the screen.
    void dialogsCentredOnTheWindowStayOnTheScreen_data() {
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("options") << CommandId::Options << "TOption";
        QTest::newRow("CSS wizard") << CommandId::CssStyleWizard << "TCreateCSS";
        QTest::newRow("insert text") << CommandId::InsertTextFromFile << "TText1";
        QTest::newRow("add script") << CommandId::AddScript << "TForm2";
        QTest::newRow("tips") << CommandId::Tips << "TSovety";
    }
    void dialogsCentredOnTheWindowStayOnTheScreen() {
        QFETCH(CommandId, command);
        QFETCH(QString, window);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        ProgramFolderFixture folder;
        folder.writeSettings(
            withNoSplash({"SovetyOnLoad=0", "[SIZE]", "Left=" + QString::number(area.left()),
                          "Top=" + QString::number(area.top()), "Width=300", "Height=200"}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        // Starts outside a work area that begins at 0, 0, so the final check there also fails when
        // the dialog's callback was never reached.
        QPoint shownAt(-1, -1);
        prompter.onWindow(window, [&](QDialog& d) {
            shownAt = d.pos();
            return 0;
        });
        w->commands().run(command);
        QVERIFY2(area.contains(shownAt),
                 qPrintable(QDebug::toString(shownAt) + " in " + QDebug::toString(area)));
    }

    void failedCommandLineFileStillReopensTheLastFile() {
        ProgramFolderFixture folder;
        folder.writeFile("last.html", "kept\r\n");
        folder.writeSettings(withNoSplash({"OpenFile=1", "FileName=" + folder.path("last.html")}));
        ScriptedPrompter prompter;
        // The file from the command line does not exist. That must give one message and then fall
        // back to the file named in the settings, both as text in the editor and as the document's
        // path.
        auto w = startProgram(folder.folder(), prompter, folder.path("missing.html"));
        QCOMPARE(prompter.messages.size(), 1); // the unreadable file is still reported
        QCOMPARE(w->editor()->editorText(), QStringLiteral("kept\r\n"));
        QCOMPARE(w->document().documentPath, folder.path("last.html"));
    }

    void toolBarsAreFixedBands() {
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        for (const char* name : {"ToolBar1", "ToolBar2"}) {
            auto* bar = w->findChild<QToolBar*>(QLatin1String(name));
            QVERIFY(bar);
            QVERIFY(!bar->isMovable());
            QVERIFY(!bar->isFloatable());
            // A right click on a tool bar in a QMainWindow normally opens a menu that can hide the
            // bars. The event is sent straight to the bar, and afterwards no popup may be open and
            // the bar must still be visible.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    bar->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(bar, &event);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(bar->isVisible());
        }
        // QMainWindow gets that menu from createPopupMenu, so a null result means there is none to
        // show anywhere in the window.
        QVERIFY(!w->createPopupMenu());
    }

    void confirmationDefaultsToYesAtEveryShowing() {
        QWidget parent;
        ConfirmWindow window(QStringLiteral("TExit1"), QStringLiteral("Выход"), &parent);
        auto* yes = window.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* no = window.findChild<QPushButton*>(QStringLiteral("Button2"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Moves both the focus and the default to "no", as a user might, so the second showing has
        // something to reset. Without this the checks would pass on the state left by the first
        // showing.
        no->setFocus();
        no->setDefault(true);
        window.hide();
        window.show();
        QVERIFY(yes->isDefault());
        QVERIFY(!no->isDefault());
        QCOMPARE(window.focusWidget(), yes);
    }

    void escapeInTheMenuBarDoesNotQuit() {
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QSignalSpy exits(w->commands().action(CommandId::Exit), &QAction::triggered);
        auto* bar = w->findChild<QMenuBar*>(QStringLiteral("ActionMainMenuBar1"));
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(exits.count(), 0);
        w->editor()->setFocus();
        // The same key in the editor must trigger Exit once. This also proves that the spy is
        // attached to the right action, which the count of zero above could not show.
        QTest::keyClick(w->editor(), Qt::Key_Escape);
        QCOMPARE(exits.count(), 1);
    }

    void theEditorHasTheFocusAndTheFirstLineWhenShown() {
        ProgramFolderFixture folder;
        QByteArray text;
        // Enough lines to overflow the window, so that a view scrolled away from the top would
        // show up in firstVisibleLine.
        for (int i = 0; i < 200; ++i)
            text += "line\r\n";
        folder.writeFile("long.html", text);
        // The one started test here that leaves LogoOnLoad on, so focus and scroll position are
        // checked after a start with it; that is why the settings helper is not used.
        folder.writeSettings({"[MAIN]", "LogoOnLoad=1"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, folder.path("long.html"));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->editor()));
        QCOMPARE(w->editor()->firstVisibleLine(), 0);
    }

    // Dialogs larger than a main window in the screen's corner stay on the screen.
    void dialogsOfACornerWindowStayOnTheScreen_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<QString>("window");
        QTest::newRow("options") << CommandId::Options << "TOption";
        QTest::newRow("statistics") << CommandId::Statistics << "TStatystic";
        QTest::newRow("text from file") << CommandId::InsertTextFromFile << "TText1";
        QTest::newRow("add script") << CommandId::AddScript << "TForm2";
        QTest::newRow("about") << CommandId::About << "TAbout";
    }
    void dialogsOfACornerWindowStayOnTheScreen() {
        QFETCH(CommandId, id);
        QFETCH(QString, window);
        ProgramFolderFixture folder;
        folder.writeSettings(withNoSplash({"SovetyOnLoad=0", "AutoSave=0"}));
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->resize(400, 200);
        const QRect screen = w->screen()->availableGeometry();
        // QRect::right() is left + width - 1, so the window's frame ends one pixel inside the
        // right edge, and likewise at the bottom.
        w->move(screen.right() - w->frameGeometry().width(),
                screen.bottom() - w->frameGeometry().height());
        // Stays a null rectangle if the dialog is never exposed. QRect::contains is false for a
        // null rectangle, so that case fails as well.
        QRect shown;
        prompter.onWindow(window, [&](QDialog& d) {
            d.show();
            if (QTest::qWaitForWindowExposed(&d))
                shown = d.frameGeometry();
            return int(QDialog::Rejected);
        });
        // Goes through the menu action rather than the command runner. The whole frame is compared
        // here, not just the dialog's corner as in the earlier test.
        w->commands().action(id)->trigger();
        QVERIFY(prompter.asked.contains(window));
        QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(shown.x())
                                                        .arg(shown.y())
                                                        .arg(shown.width())
                                                        .arg(shown.height())));
    }
};

QTEST_MAIN(ShellBehaviourTest)
#include "test_shell_behaviour.moc"
