// The main editor inside the main window: change handler, status panels, special keys, the
// custom mouse cursor and the editing commands, run on the real program.
#include "app/startup.h"
#include "app/tmain.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "editor/main_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

const QStringList kNoSplash = {QStringLiteral("[MAIN]"), QStringLiteral("LogoOnLoad=0")};

// A Windows cursor file: an ICO image whose header says "cursor" and holds the hot spot.
QByteArray cursorFile(int size, QPoint hotSpot) {
    // Qt's "ico" format writes an icon, not a cursor. The two share their layout, so a few header
    // bytes are changed afterwards to turn one into the other.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "ico").write(image);
    // The low byte of the little-endian type word, where an icon has 1; the high byte is already
    // 0.
    bytes[2] = 2; // type: cursor
    // In an icon's directory entry, bytes 10 to 13 hold the colour planes and the bits per pixel;
    // in a cursor's they are the hot spot's x and y, low byte first. Hot spot (3, 5) gives 3, 0,
    // 5, 0. With the high bytes cleared, a coordinate can't exceed 255.
    bytes[10] = char(hotSpot.x());
    bytes[11] = 0;
    bytes[12] = char(hotSpot.y());
    bytes[13] = 0;
    return bytes;
}

// Delivers the event directly and synchronously: the viewport's handlers have run when this
// returns, and the real pointer stays where it is.
void moveMouse(QWidget* viewport, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
}

} // namespace

// Runs each window test on its own temporary set-up: a program folder, a prompter that records
// messages, and a window made by start() from the two. The folder and the prompter are declared
// before the window in every test, so they outlive it, as the window is given both by reference or
// path. Tests then act through keys, commands or mouse events and read the result from the editor,
// the status panels, the document state or the recorded messages.
class MainEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMAIN> start(ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
        // The settings have to be in the folder before the program starts from it. Files a test
        // wants present at startup, such as the cursor, are written before start() for the same
        // reason.
        folder.writeSettings(kNoSplash);
        auto w = startProgram(folder.folder(), prompter, QString());
        w->editor()->setFocus();
        return w;
    }

private slots:
    void init() {
        // The size panel uses the default locale: a comma as the decimal separator here.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    // Qt Test calls this after every test function and data row, so the Russian default set in
    // init() doesn't outlast a test.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // The rows sit on both sides of each step: 1000 lines still fit in 30 and the 1001st asks for
    // 40; past 10000 it is 50 and past 100000 it is 60. A hidden gutter has width 0 whatever the
    // line count.
    void gutterWidthRule_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        QTest::newRow("hidden") << false << 5 << 0;
        QTest::newRow("1") << true << 1 << 30;
        QTest::newRow("1000") << true << 1000 << 30;
        QTest::newRow("1001") << true << 1001 << 40;
        QTest::newRow("10000") << true << 10000 << 40;
        QTest::newRow("10001") << true << 10001 << 50;
        QTest::newRow("100000") << true << 100000 << 50;
        QTest::newRow("100001") << true << 100001 << 60;
    }
    void gutterWidthRule() {
        QFETCH(bool, shown);
        QFETCH(int, lines);
        QFETCH(int, width);
        QCOMPARE(lineNumberGutterWidth(shown, lines), width);
    }

    // A kilobyte is 1000 here, not 1024: 12345 gives 12,345. Up to three decimals are shown,
    // trailing zeros are dropped (1010 gives 1,01), and large numbers get no grouping, as 52428800
    // shows.
    void sizeTextInKilobytes_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        // An empty editor has length 2, not 0, because its single line is counted with a CR LF.
        QTest::newRow("empty editor") << qint64(2) << "0,002 КБ."
                                      << "0.002 КБ.";
        QTest::newRow("nothing") << qint64(0) << "0 КБ."
                                 << "0 КБ.";
        QTest::newRow("1000") << qint64(1000) << "1 КБ."
                              << "1 КБ.";
        QTest::newRow("12345") << qint64(12345) << "12,345 КБ."
                               << "12.345 КБ.";
        QTest::newRow("trailing zeros") << qint64(1010) << "1,01 КБ."
                                        << "1.01 КБ.";
        QTest::newRow("no thousands separator") << qint64(52428800) << "52428,8 КБ."
                                                << "52428.8 КБ.";
    }
    void sizeTextInKilobytes() {
        QFETCH(qint64, length);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        // Both locales are passed in, so these results don't depend on the default that init()
        // sets.
        QCOMPARE(sizeText(length, QLocale(QLocale::Russian, QLocale::Russia)), comma);
        QCOMPARE(sizeText(length, QLocale::c()), point);
    }

    void positionTextCountsLinesFromOne() {
        // Only the line is shifted by one; the column is shown as given, so the caret at the very
        // start reads "1 : 0".
        QCOMPARE(positionText(0, 0), QStringLiteral("1 : 0"));
        QCOMPARE(positionText(41, 7), QStringLiteral("42 : 7"));
    }

    void textLengthCountsCrLfAfterEveryLine_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one line") << "abc\r\n";
        QTest::newRow("Cyrillic") << "Привет\r\nмир\r\n";
        QTest::newRow("empty lines") << "x\r\n\r\n\r\n";
        // The text lacks its last CR LF, yet the count must agree with editorText(), which ends
        // the last line with one too.
        QTest::newRow("no final break") << "a\r\nb";
    }
    void textLengthCountsCrLfAfterEveryLine() {
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->setEditorText(text);
        // Both sides are counted in UTF-16 units, so a Cyrillic letter counts as one, not as its
        // two UTF-8 bytes.
        QCOMPARE(w->mainEditor()->textLength(), qint64(w->editor()->editorText().size()));
    }

    // The size panel counts the editor's text (every line with CR LF, characters outside the
    // code page as "&#N;") whether the text came from a file or from the keyboard.
    void sizePanelCountsTheEditorText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Cyrillic") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0")
                                  << QStringLiteral("ё");
        QTest::newRow("reference in the file")
            << QByteArray("a &#8364; b\r\n&#128512;\r\n") << QStringLiteral("&#1;");
        // The second character is a surrogate pair. The first is a single unit, so it can also be
        // sent as a key press below.
        QTest::newRow("typed outside the code page")
            << QByteArray("x\r\n") << QStringLiteral("\u4e2d\U0001F600");
        QTest::newRow("lone breaks and tabs")
            << QByteArray("a\rb\nc\td\r\n\r\n") << QStringLiteral("\t");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void sizePanelCountsTheEditorText() {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        folder.writeFile(QStringLiteral("page.html"), file);
        const QString path = folder.path(QStringLiteral("page.html"));
        QVERIFY(w->loadAndBind(path));
        // The first of three checks, one for each way the text changes: after loading, after
        // typing and pasting, and after Enter. In each the panel must already match the whole
        // text, with no further event.
        QCOMPARE(w->statusPanel(1)->text(), sizeText(w->editor()->editorText().size(), QLocale()));
        w->editor()->setCursorPosition(0, 1);
        // The first character goes in as a key press and then the whole string as a paste, so it
        // ends up in the text twice. Half a surrogate pair is no character to type, and the empty
        // row types nothing.
        if (!typed.isEmpty() && !typed.front().isSurrogate())
            QTest::sendKeyEvent(QTest::Click, w->editor(), Qt::Key_A, typed.left(1),
                                Qt::NoModifier);
        w->editor()->setSelectedText(typed); // as a paste
        QCOMPARE(w->statusPanel(1)->text(), sizeText(w->editor()->editorText().size(), QLocale()));
        QTest::keyClick(w->editor(), Qt::Key_Return);
        QCOMPARE(w->statusPanel(1)->text(), sizeText(w->editor()->editorText().size(), QLocale()));
        // The main editor's own count is compared as well, since a rounded or stale panel text
        // could hide a difference in it.
        QCOMPARE(w->mainEditor()->textLength(), qint64(w->editor()->editorText().size()));
    }

    void firstKeyInANewDocument() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("Безымянный.html"));
        QVERIFY(!w->document().documentModified);
        // The letter and its line's CR LF make 3, hence 0,003 in the size panel; the caret now
        // stands behind the letter, at "1 : 1".
        QTest::keyClick(w->editor(), Qt::Key_A);
        // The first change replaces the placeholder name with the document's file name, which is
        // still empty.
        QCOMPARE(w->statusPanel(0)->text(), QString());
        QCOMPARE(w->document().documentFileName, QString());
        QCOMPARE(w->statusPanel(0)->width(), 120); // the panel keeps its width
        QVERIFY(w->document().documentModified);
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("0,003 КБ."));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1 : 1"));

        // Erased again: the empty editor's size.
        QTest::keyClick(w->editor(), Qt::Key_Backspace);
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("0,002 КБ."));
    }

    void boundDocumentShowsItsFileName() {
        ProgramFolderFixture folder;
        folder.writeFile("page.htm", "<html>\r\n");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QVERIFY(w->loadAndBind(folder.path("page.htm")));
        // Puts a foreign text and width into the panel, so the next key shows what the change
        // handler rewrites: the name comes back, the width of 90 stays.
        w->setDocumentFileName(QStringLiteral("something else"), 90);
        QTest::keyClick(w->editor(), Qt::Key_X);
        QCOMPARE(w->statusPanel(0)->text(), QStringLiteral("page.htm"));
        QCOMPARE(w->statusPanel(0)->width(), 90);
    }

    void gutterFollowsTheLineCount() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << QStringLiteral("line %1").arg(i);
        // Joined without a final break, so there are exactly 1000 lines, the most that a width of
        // 30 allows.
        e->setEditorText(lines.join(QStringLiteral("\r\n")));
        e->setCursorPosition(999, 8);
        QTest::keyClick(e, Qt::Key_Z);
        QCOMPARE(e->gutterWidth(), 30);
        QTest::keyClick(e, Qt::Key_Return); // the 1001st line
        QCOMPARE(e->lines(), 1001);
        QCOMPARE(e->gutterWidth(), 40);

        // Setting these two fields sends nothing to the editor here; the width is checked after
        // the next typed key, which has the change handler apply them.
        w->options().numberLines = 0; // as the options window leaves it
        w->document().lineNumbersShown = false;
        QTest::keyClick(e, Qt::Key_Z);
        QCOMPARE(e->gutterWidth(), 0);
    }

    void positionPanelFollowsTheCaret() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("abc\r\ndefgh\r\n"));
        e->setCursorPosition(0, 0);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1 : 0"));
        QTest::keyClick(e, Qt::Key_Down);
        QTest::keyClick(e, Qt::Key_End);
        // "defgh" has five characters, so End on the second line is column 5.
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2 : 5"));
        // Shift+Left selects the last letter; the panel shows the moving end of the selection, the
        // caret, not its anchor.
        QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2 : 4"));
        QVERIFY(!w->document().documentModified); // moving is no change
    }

    // Other modifiers may be held with Ctrl; the editor adds no line break.
    void ctrlEnterRunsTheLineBreakCommand_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Enter")
            << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier);
        // The keypad key has its own code, Key_Enter, and comes with KeypadModifier, so a test for
        // Key_Return with exactly Ctrl would miss it.
        QTest::newRow("Ctrl+keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
    }
    void ctrlEnterRunsTheLineBreakCommand() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("ab\r\n"));
        e->setCursorPosition(0, 1);
        // Spying on the action itself shows that the key got through to the command, and that it
        // ran once.
        QSignalSpy lineBreak(w->commands().action(CommandId::InsertLineBreak), &QAction::triggered);
        QTest::keyClick(e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(lineBreak.count(), 1);
        // "ab" with its CR LF counts as one line, so a break typed by the editor at the caret
        // would make this 2.
        QCOMPARE(e->lines(), 1);
    }

    // The X server sends Ctrl+Space without its text; the space is typed either way.
    void ctrlSpaceRunsTheHtmlSpaceCommandAndTypesOneSpace_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("with text") << " ";
        QTest::newRow("without text") << "";
    }
    void ctrlSpaceRunsTheHtmlSpaceCommandAndTypesOneSpace() {
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("ab\r\n"));
        e->setCursorPosition(0, 1);
        QSignalSpy htmlSpace(w->commands().action(CommandId::InsertHtmlSpace), &QAction::triggered);
        // Sent as press and release with an explicit text, so that one row can leave the text
        // empty.
        QTest::sendKeyEvent(QTest::Press, e, Qt::Key_Space, text, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, e, Qt::Key_Space, text, Qt::ControlModifier);
        QCOMPARE(htmlSpace.count(), 1);
        // The text had no space before, so this catches both failures: none typed, and one typed
        // by the command with another by the key.
        QCOMPARE(e->editorText().count(QLatin1Char(' ')), 1);
        QCOMPARE(e->lines(), 1);
    }

    // Undo, Redo, Cut and Paste set the mark even with nothing to do; Copy and Select all don't.
    void editingCommandsSetTheModifiedMark_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Undo, empty history") << CommandId::Undo << true;
        QTest::newRow("Redo, nothing undone") << CommandId::Redo << true;
        QTest::newRow("Cut, no selection") << CommandId::Cut << true;
        QTest::newRow("Copy") << CommandId::Copy << false;
        QTest::newRow("Paste") << CommandId::Paste << true;
        QTest::newRow("Select all") << CommandId::SelectAll << false;
    }
    void editingCommandsSetTheModifiedMark() {
        QFETCH(CommandId, id);
        QFETCH(bool, modified);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QVERIFY(!w->document().documentModified);
        // Created after the program has started, so changes of the mark during startup aren't
        // counted.
        QSignalSpy changed(&w->document().documentModified, &ModifiedState::changed);
        w->commands().run(id);
        QCOMPARE(w->document().documentModified.isSet(), modified);
        // The mark's signal tells each flip once; running it again changes nothing.
        QCOMPARE(changed.count(), modified ? 1 : 0);
        w->commands().run(id);
        QCOMPARE(changed.count(), modified ? 1 : 0);
    }

    // The steps depend on each other: Cut fills the clipboard that Paste uses, and Undo and Redo
    // act on that paste.
    void editingCommandsAct() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        CodeEditor* e = w->editor();
        e->setEditorText(QStringLiteral("one\r\ntwo\r\n"));
        w->commands().run(CommandId::SelectAll);
        // The selection leaves out the last line's CR LF, although editorText() includes it.
        QCOMPARE(e->selectedText(), QStringLiteral("one\r\ntwo"));
        e->setSelection(0, 0, 0, 3);
        w->commands().run(CommandId::Cut);
        QCOMPARE(e->editorText(), QStringLiteral("\r\ntwo\r\n"));
        e->setCursorPosition(1, 3);
        w->commands().run(CommandId::Paste);
        QCOMPARE(e->editorText(), QStringLiteral("\r\ntwoone\r\n"));
        w->commands().run(CommandId::Undo);
        // One Undo takes back just the paste; the cut before it stays.
        QCOMPARE(e->editorText(), QStringLiteral("\r\ntwo\r\n"));
        w->commands().run(CommandId::Redo);
        QCOMPARE(e->editorText(), QStringLiteral("\r\ntwoone\r\n"));
    }

    // The window's command keys reach the commands, though the editor binds some of them itself
    // (Ctrl+L cuts a line, Ctrl+U lowers the case, Shift+Insert pastes).
    void windowShortcutsBeatTheEditorsOwnKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<CommandId>("id");
        QTest::newRow("Ctrl+Z: Undo")
            << int(Qt::Key_Z) << int(Qt::ControlModifier) << CommandId::Undo;
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << int(Qt::ControlModifier)
                                << CommandId::InsertLink;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier)
                                << CommandId::Underline;
        QTest::newRow("Shift+Insert: Paste")
            << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << CommandId::Paste;
    }
    void windowShortcutsBeatTheEditorsOwnKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(CommandId, id);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->activateWindow(); // window shortcuts work in the active window
        // Activation is asynchronous, and until it is done the window's shortcuts wouldn't fire.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->editor()->setEditorText(QStringLiteral("Some Text\r\n"));
        w->editor()->selectAll();
        QSignalSpy command(w->commands().action(id), &QAction::triggered);
        // Qt first offers a shortcut key to the focused widget as a ShortcutOverride event. If the
        // editor claimed it there, the action wouldn't be triggered and the count would be 0.
        QTest::keyClick(w->editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(command.count(), 1);
    }

    // Takes the path by key, while editingCommandsSetTheModifiedMark runs the command directly:
    // the shortcut has to work even when there is nothing to undo.
    void undoKeyWithEmptyHistorySetsTheMark() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w->editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w->document().documentModified);
    }

    void customCursor_data() {
        QTest::addColumn<QByteArray>("file");
        // Tells a missing file from an empty one, since the bytes are empty in the "missing" row.
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("valid") << cursorFile(32, QPoint(3, 5)) << true << true;
        QTest::newRow("invalid") << QByteArray("not a cursor at all") << true << false;
    }
    void customCursor() {
        QFETCH(QByteArray, file);
        QFETCH(bool, present);
        QFETCH(bool, loaded);
        ProgramFolderFixture folder;
        if (present)
            folder.writeFile("cursor1.cur", file);
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QWidget* viewport = w->editor()->viewport();
        moveMouse(viewport, QPoint(60, 10));
        // The second movement shows that a bad file isn't reported again.
        moveMouse(viewport, QPoint(61, 12));
        const QCursor cursor = viewport->cursor();
        // A bitmap shape means that the file's cursor is in use; with a missing or invalid file
        // the viewport keeps another shape.
        QCOMPARE(cursor.shape() == Qt::BitmapCursor, loaded);
        if (loaded) {
            QCOMPARE(cursor.hotSpot(), QPoint(3, 5));
            QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        }
        // A missing file is a normal case and gives no message; only a file that is there but
        // can't be read does.
        const bool bad = present && !loaded;
        QCOMPARE(prompter.messages.size(), bad ? 1 : 0); // once, not at every movement
        for (const auto& m : prompter.messages) {
            QCOMPARE(m.icon, Prompter::Icon::Information);
            QCOMPARE(m.text, QStringLiteral("Cursor not loaded"));
        }
    }

    void replacedCursorFileIsReadAgain() {
        ProgramFolderFixture folder;
        folder.writeFile("cursor1.cur", "broken");
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QWidget* viewport = w->editor()->viewport();
        moveMouse(viewport, QPoint(60, 10));
        QCOMPARE(prompter.messages.size(), 1);
        // No time passes between these writes, so two versions may get the same time stamp. Each
        // new content also differs in size from the one before; keep it so when changing the data.
        folder.writeFile("cursor1.cur", cursorFile(16, QPoint(1, 2)));
        moveMouse(viewport, QPoint(62, 10));
        QCOMPARE(prompter.messages.size(), 1);
        // The new hot spot shows that the replaced file was picked up by the next movement alone,
        // without a restart.
        QCOMPARE(viewport->cursor().hotSpot(), QPoint(1, 2));

        // Broken again (another size): reported once more, once.
        folder.writeFile("cursor1.cur", "broken again");
        moveMouse(viewport, QPoint(63, 10));
        // A second movement over the same broken file, so the total of 2 below means one new
        // message and no repeat.
        moveMouse(viewport, QPoint(63, 11));
        QCOMPARE(prompter.messages.size(), 2);
        // A working file has to be loaded again before the removal below, or there would be no
        // cursor to keep.
        folder.writeFile("cursor1.cur", cursorFile(16, QPoint(1, 2)));
        moveMouse(viewport, QPoint(62, 10));

        // Gone again: the loaded cursor stays.
        QFile::remove(folder.path("cursor1.cur"));
        moveMouse(viewport, QPoint(64, 10));
        QCOMPARE(viewport->cursor().shape(), Qt::BitmapCursor);
        // Removing the file counts neither as broken nor as changed: no third message.
        QCOMPARE(prompter.messages.size(), 2);
    }
};

QTEST_MAIN(MainEditorTest)
#include "test_main_editor.moc"
