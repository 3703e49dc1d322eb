// The markup commands and the symbol palette in the running program.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "markup/tag_commands.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QToolButton>

namespace {

// The palette's buttons as the window is laid out: name, row, column, inserted text.
struct Button {
    const char* name;
    // Both count from 1; paletteLayout() turns them into pixel positions.
    int row, column;
    // Compared character by character, so the references with a closing semicolon and those
    // without one must stay as they are.
    const char* reference;
};
// The names do not follow the positions: SpeedButton20 stands between 7 and 9 in the first row.
// The order of the entries matters too, as paletteClicksInsertTheirReferences() clicks and adds up
// the references in this order.
const Button kButtons[] = {
    {"SpeedButton1", 1, 1, "&#161;"},  {"SpeedButton2", 1, 2, "&#162;"},
    {"SpeedButton3", 1, 3, "&#163;"},  {"SpeedButton4", 1, 4, "&#164;"},
    {"SpeedButton5", 1, 5, "&#165;"},  {"SpeedButton6", 1, 6, "&#166;"},
    {"SpeedButton7", 1, 7, "&#167;"},  {"SpeedButton20", 1, 8, "&#181"},
    {"SpeedButton9", 1, 9, "&#169;"},  {"SpeedButton14", 1, 10, "&#174"},
    {"SpeedButton13", 2, 1, "&#153"},  {"SpeedButton11", 2, 2, "&#171;"},
    {"SpeedButton26", 2, 3, "&#187"},  {"SpeedButton15", 2, 4, "&#176"},
    {"SpeedButton16", 2, 5, "&#177"},  {"SpeedButton17", 2, 6, "&#178"},
    {"SpeedButton18", 2, 7, "&#179"},  {"SpeedButton8", 2, 8, "&#168;"},
    {"SpeedButton19", 2, 9, "&#180"},  {"SpeedButton21", 2, 10, "&#182"},
    {"SpeedButton22", 3, 1, "&#183"},  {"SpeedButton23", 3, 2, "&#184"},
    {"SpeedButton24", 3, 3, "&#185"},  {"SpeedButton25", 3, 4, "&#186"},
    {"SpeedButton12", 3, 5, "&#172;"}, {"SpeedButton10", 3, 6, "&#170;"},
    {"SpeedButton27", 3, 7, "&#188"},  {"SpeedButton28", 3, 8, "&#189"},
    {"SpeedButton29", 3, 9, "&#190"},  {"SpeedButton30", 3, 10, "&#191"},
};

// Writes default settings only if the folder has none, so a second start in the same folder sees
// what the first run saved. In that case mainKeys is not used either.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter,
                             const QStringList& mainKeys = {}) {
    if (folder.readFile(QStringLiteral("Setting.ini")).isEmpty())
        folder.writeSettings(QStringList{"[MAIN]", "LogoOnLoad=0"} + mainKeys);
    return startProgram(folder.folder(), prompter, QString());
}

// Gives null when the palette has no button of that name; paletteLayout() checks this for the
// entries of kButtons.
QToolButton* button(QDialog& palette, const char* name) {
    return palette.findChild<QToolButton*>(QLatin1String(name));
}

QCheckBox* closeOnInsert(QDialog& palette) {
    return palette.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
}

// Reads the file rather than asking the program, so it shows what has really been saved. 12 is the
// length of "SymbolClose=", after which one digit is read; -1 means that the key is not there.
int symbolCloseSetting(const ProgramFolderFixture& folder) {
    const QByteArray ini = folder.readFile(QStringLiteral("Setting.ini"));
    const qsizetype at = ini.indexOf("SymbolClose=");
    return at < 0 ? -1 : ini.mid(at + 12, 1).toInt();
}

} // namespace

// Each test starts the program in a folder of its own. Dialogs are answered by the scripted
// prompter: a handler registered with onWindow() plays the user while the palette is open and
// returns the dialog's result.
class MarkupProgramTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandIsWired_data() {
        QTest::addColumn<CommandId>("id");
        QTest::addColumn<QString>("text");
        // The program starts with an empty document, so the expected text is the command's
        // constants and a final break. Breaks are bare line feeds here and are widened in the
        // test, which covers those inside the table's constants too.
        for (const auto& row : tag_commands::wrapCommands())
            QTest::addRow("Action%d", commandNumber(row.id))
                << row.id << QString::fromUtf8(row.opening) + QString::fromUtf8(row.closing) + "\n";
        for (const auto& row : tag_commands::fragmentCommands())
            QTest::addRow("Action%d", commandNumber(row.id))
                << row.id << QString::fromUtf8(row.fragment) + "\n";
    }

    void everyCommandIsWired() {
        QFETCH(CommandId, id);
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // Cleared first, so that the check at the end is met only if the command marks the
        // document.
        w->document().documentModified.set(false);
        // Goes through the action, so that the link from the action to its command is tested and
        // not the command alone.
        w->commands().action(id)->trigger();
        QCOMPARE(w->editor()->editorText(), text.replace("\n", "\r\n"));
        QVERIFY(w->document().documentModified);
    }

    void ctrlBIsUndoneInOneStep() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("bold\r\n");
        w->editor()->setSelection(0, 0, 0, 4);
        w->activateWindow();
        // Qt delivers shortcuts only to the active window, so the key press has to wait until the
        // window is active and the editor has the focus.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->editor()->setFocus();
        QTest::keyClick(w->editor(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w->editor()->editorText(), QStringLiteral("<b>bold</b>\r\n"));
        w->editor()->undo();
        QCOMPARE(w->editor()->editorText(), QStringLiteral("bold\r\n"));
    }

    // The editor's own keys for the line break and the HTML space reach the commands.
    void editorKeysRunTheirCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << "a<BR>b\r\n";
        // The expected text has a plain space after the reference, which the command by itself
        // does not write.
        QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << "a&nbsp; b\r\n";
    }

    void editorKeysRunTheirCommands() {
        QFETCH(int, key);
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("ab\r\n");
        w->editor()->setCursorPosition(0, 1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->editor()->setFocus();
        QTest::keyClick(w->editor(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(w->editor()->editorText(), text);
    }

    void insertionKeepsTheSchemeMenuMarks() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // Takes the check marks of the six consecutive commands that begin with SchemePlainText.
        const auto marks = [&w] {
            QList<bool> out;
            for (int k = 0; k < 6; ++k)
                out << w->commands()
                           .action(commandAfter(CommandId::SchemePlainText, k))
                           ->isChecked();
            return out;
        };
        // setChecked() does not emit triggered(), so the mark is set without running the scheme
        // command. The insertions below must leave it where it is.
        w->commands().action(CommandId::SchemeSql)->setChecked(true);
        const QList<bool> before = marks();
        // Has to be queued before the loop, in which ChooseColour opens the chooser.
        prompter.answerColor(QColor(Qt::white));
        for (CommandId id : {CommandId::Bold, CommandId::InsertLineBreak, CommandId::ChooseColour,
                             CommandId::FormListItem})
            w->commands().action(id)->trigger();
        QCOMPARE(marks(), before);
    }

    void colourCommandInsertsTheChosenColour() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("a red b\r\n");
        w->editor()->setSelection(0, 2, 0, 5);
        w->document().documentModified.set(false);
        // The cancel comes first: the second run can replace "red" only if the cancelled one has
        // left the selection standing.
        prompter.answerColor(std::nullopt);
        w->commands().action(CommandId::ChooseColour)->trigger();
        QCOMPARE(w->editor()->editorText(), QStringLiteral("a red b\r\n"));
        QVERIFY(!w->document().documentModified);
        prompter.answerColor(QColor(0x12, 0x34, 0x56));
        w->commands().action(CommandId::ChooseColour)->trigger();
        QCOMPARE(w->editor()->editorText(), QStringLiteral("a #123456 b\r\n"));
        QCOMPARE(w->editor()->caretColumn(), 9);
        QVERIFY(w->document().documentModified);
    }

    void paletteLayout() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The cast gives null if what is found under this name is not a dialog, or if nothing is
        // found.
        auto* palette = qobject_cast<QDialog*>(w->windows().window(QStringLiteral("TSymbol")));
        QVERIFY(palette);
        QCOMPARE(palette->objectName(), QStringLiteral("TSymbol"));
        QCOMPARE(palette->windowTitle(), QStringLiteral("Вставить символ"));
        QCOMPARE(palette->size(), QSize(331, 139));
        // The 30 buttons of kButtons and the close button, SpeedButton31.
        QCOMPARE(palette->findChildren<QToolButton*>().size(), 31);
        // grab() draws the palette without its being shown. The loop below reads the picture at
        // widget coordinates, which assumes one image pixel for each widget pixel.
        const QImage picture = palette->grab().toImage();
        for (const Button& b : kButtons) {
            QToolButton* tb = button(*palette, b.name);
            QVERIFY2(tb, b.name);
            // Buttons of 30 pixels on a grid of 32 leave 2 between neighbours. Row 2, column 3 is
            // at x = 5 + 64 = 69 and y = 8 + 32 = 40.
            QCOMPARE(tb->geometry(), QRect(5 + 32 * (b.column - 1), 8 + 32 * (b.row - 1), 30, 30));
            QVERIFY(tb->text().isEmpty());
            // A picture of the character: dark pixels inside the button.
            int dark = 0;
            // Leaves out 4 pixels on each side to keep the button's edge out of the count. In the
            // remaining 22 by 22 pixels, one with a grey value below 100 is enough.
            for (int y = tb->y() + 4; y < tb->y() + 26; ++y)
                for (int x = tb->x() + 4; x < tb->x() + 26; ++x)
                    dark += qGray(picture.pixel(x, y)) < 100;
            QVERIFY2(dark > 0, b.name);
        }
        QToolButton* close = button(*palette, "SpeedButton31");
        QCOMPARE(close->text(), QStringLiteral("ЗАКРЫТЬ"));
        QCOMPARE(close->size(), QSize(89, 28));
        QVERIFY(close->font().bold());
        QCOMPARE(closeOnInsert(*palette)->text(), QStringLiteral("Закрывать при вставке"));
    }

    // Box off: the clicks go in one after the other; a selection stays selected.
    void paletteIsCentredOnTheMainWindow() {
        ProgramFolderFixture folder;
        // Fixes the place and size of the main window, so the test writes its own settings and
        // calls startProgram() directly.
        folder.writeSettings(
            {"[MAIN]", "LogoOnLoad=0", "[SIZE]", "Left=100", "Top=80", "Width=700", "Height=500"});
        ScriptedPrompter prompter;
        auto w = startProgram(folder.folder(), prompter, QString());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Filled in by the handler and checked after the command: QVERIFY leaves a function with a
        // plain return, which a handler returning an int cannot have.
        QPoint centre, mainCentre;
        prompter.onWindow(QStringLiteral("TSymbol"), [&](QDialog& palette) {
            palette.show();
            // Read after show(), when the palette has been given its place.
            centre = palette.geometry().center();
            mainCentre = w->geometry().center();
            return int(QDialog::Rejected);
        });
        w->commands().run(CommandId::InsertSpecialCharacter);
        // A difference of 1 is allowed because the centre of a rectangle is rounded to whole
        // pixels.
        QVERIFY2((centre - mainCentre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(mainCentre.x())
                                .arg(mainCentre.y())));
    }

    void paletteClicksInsertTheirReferences() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        w->editor()->loadLines("xy\r\n");
        w->editor()->setCursorPosition(0, 1);
        QString inserted;
        bool stayedOpen = false;
        prompter.onWindow(QStringLiteral("TSymbol"), [&](QDialog& palette) {
            palette.show();
            // Two real mouse clicks come first, and the text is noted after them. The second loop
            // then clicks through the whole table on the same open palette.
            for (const char* name : {"SpeedButton1", "SpeedButton15"})
                QTest::mouseClick(button(palette, name), Qt::LeftButton);
            stayedOpen = palette.isVisible();
            inserted = w->editor()->editorText();
            for (const Button& b : kButtons)
                button(palette, b.name)->click();
            palette.reject();
            return palette.result();
        });
        w->commands().action(CommandId::InsertSpecialCharacter)->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(inserted, QStringLiteral("x&#161;&#176y\r\n"));
        QString all;
        for (const Button& b : kButtons)
            all += QLatin1String(b.reference);
        QCOMPARE(w->editor()->editorText(), "x&#161;&#176" + all + "y\r\n");
        // 12 is the "x" and the first two references, 1 + 6 + 5. The caret ends up behind
        // everything inserted, which is why the references appear in the order of the clicks.
        QCOMPARE(w->editor()->selectionStart(), int(all.size()) + 12);
        QCOMPARE(w->editor()->selectionLength(), 0);

        w->editor()->loadLines("abc\r\n");
        w->editor()->setSelection(0, 0, 0, 3);
        prompter.onWindow(QStringLiteral("TSymbol"), [&](QDialog& palette) {
            palette.show();
            button(palette, "SpeedButton9")->click();
            palette.reject();
            return palette.result();
        });
        w->commands().action(CommandId::InsertSpecialCharacter)->trigger();
        QCOMPARE(w->editor()->editorText(), QStringLiteral("&#169;abc\r\n"));
        QCOMPARE(w->editor()->selectedText(), QStringLiteral("abc"));
        // One entry for each time the command opened the palette.
        QCOMPARE(prompter.asked.count(QStringLiteral("TSymbol")), 2);
    }

    // Box on: one click inserts and closes; the box stays on after a restart. Every way of
    // closing saves it.
    void closeOnInsertSurvivesARestart() {
        ProgramFolderFixture folder;
        {
            // The first run. Its window is destroyed at the end of this block, before the program
            // starts again in the same folder.
            ScriptedPrompter prompter;
            auto w = start(folder, prompter);
            bool shownOff = false, closed = false;
            prompter.onWindow(QStringLiteral("TSymbol"), [&](QDialog& palette) {
                palette.show();
                shownOff = !closeOnInsert(palette)->isChecked(); // no key yet
                closeOnInsert(palette)->setChecked(true);
                button(palette, "SpeedButton30")->click();
                // Looked at before the handler returns, so it must be the click that closed the
                // palette.
                closed = !palette.isVisible();
                return palette.result();
            });
            w->commands().action(CommandId::InsertSpecialCharacter)->trigger();
            QVERIFY(shownOff);
            QVERIFY(closed);
            QCOMPARE(w->editor()->editorText(), QStringLiteral("&#191\r\n"));
            // The program is still running at this point, so the setting must be saved when the
            // palette closes and not only at exit.
            QCOMPARE(symbolCloseSetting(folder), 1);
        }
        ScriptedPrompter prompter;
        // start() finds Setting.ini filled and leaves it alone, so this run reads the key saved by
        // the first.
        auto w = start(folder, prompter);
        bool shownOn = false;
        prompter.onWindow(QStringLiteral("TSymbol"), [&](QDialog& palette) {
            palette.show();
            shownOn = closeOnInsert(palette)->isChecked();
            // Turned off so that closing the window has a changed value to save.
            closeOnInsert(palette)->setChecked(false);
            palette.close(); // the window's close box
            return palette.result();
        });
        w->commands().action(CommandId::InsertSpecialCharacter)->trigger();
        QVERIFY(shownOn);
        QCOMPARE(symbolCloseSetting(folder), 0);

        bool closed = false;
        prompter.onWindow(QStringLiteral("TSymbol"), [&](QDialog& palette) {
            palette.show();
            // Back on, so that the value to be saved differs from the 0 just checked.
            closeOnInsert(palette)->setChecked(true);
            button(palette, "SpeedButton31")->click(); // "ЗАКРЫТЬ"
            closed = !palette.isVisible();
            return palette.result();
        });
        w->commands().action(CommandId::InsertSpecialCharacter)->trigger();
        QVERIFY(closed);
        QCOMPARE(symbolCloseSetting(folder), 1);
    }
};

QTEST_MAIN(MarkupProgramTest)
#include "test_markup_program.moc"
