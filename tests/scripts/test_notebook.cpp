// The notebook in the side panel: its context-menu commands, Note.dat at start-up and at exit,
// and the formatting pasted into it.

#include "app/startup.h"
#include "app/tmain.h"
#include "core/cp1251.h"
#include "core/document_state.h"
#include "editor/code_editor.h"
#include "tests/support/program_folder_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QStringList kSettings{"[MAIN]", "LogoOnLoad=0", "AutoSave=0"};

// The settings have to be on disk before startProgram runs. Tests declare the folder and the
// prompter before the window, so that both outlive it: closing the window still writes to the one
// and reports to the other.
std::unique_ptr<TMAIN> start(const ProgramFolderFixture& folder, ScriptedPrompter& prompter) {
    folder.writeSettings(kSettings);
    auto w = startProgram(folder.folder(), prompter, QString());
    w->show();
    return w;
}

// The character format at the middle of the first occurrence of `text`.
QTextCharFormat formatOf(const QTextEdit* notebook, const QString& text) {
    // A text that isn't found gives a null cursor, and the caller then gets an empty format.
    QTextCursor c = notebook->document()->find(text);
    if (c.isNull())
        return {};
    // Without a selection, charFormat describes the character before the cursor, hence the + 1.
    // For a six-letter word starting at s the cursor goes to s + 4 and the fourth letter is read,
    // clear of formatting that starts or ends at the word's edges.
    c.setPosition(c.selectionStart() + int(text.size()) / 2 + 1);
    return c.charFormat();
}

// The family may be stored as a list or as the single older property. The list is tried first and
// its first name is taken.
QString familyOf(const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? f.stringProperty(QTextFormat::FontFamily) : families.first();
}

} // namespace

class NotebookTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuHoldsItsCommandsInOrder() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("PopupMenu2"));
        QStringList items;
        for (const QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(items, (QStringList{"Action97", "-", "Action75", "Action95", "Action96", "-",
                                     "Action98"}));
        // The commands are enabled even though the notebook is still empty. They carry no
        // shortcuts, so they can't compete for keys that the main window or the notebook handles
        // itself.
        for (CommandId id :
             {CommandId::NotebookUndo, CommandId::NotebookCut, CommandId::NotebookCopy,
              CommandId::NotebookPaste, CommandId::NotebookSelectAll}) {
            QVERIFY(w->commands().action(id)->isEnabled());
            QVERIFY(w->commands().action(id)->shortcut().isEmpty());
        }
    }

    void commandsActOnTheNotebookOnly() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QTextEdit* notebook = w->notebook();
        // The focus is put in the editor on purpose: the commands must reach the notebook
        // whichever widget has it. keyClicks sends its keys straight to the widget it is given.
        w->editor()->setFocus();
        QTest::keyClicks(notebook, QStringLiteral("A note"));
        w->commands().run(CommandId::NotebookSelectAll); // select all
        QCOMPARE(notebook->textCursor().selectedText(), QStringLiteral("A note"));
        w->commands().run(CommandId::NotebookCopy); // copy
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A note"));
        w->commands().run(CommandId::NotebookCut); // cut
        QVERIFY(notebook->toPlainText().isEmpty());
        w->commands().run(CommandId::NotebookPaste); // paste
        // Cutting left "A note" on the clipboard, so two pastes give it twice. The single undo
        // below must take back just the second.
        w->commands().run(CommandId::NotebookPaste);
        QCOMPARE(notebook->toPlainText(), QStringLiteral("A noteA note"));
        w->commands().run(CommandId::NotebookUndo); // undo the last paste
        QCOMPARE(notebook->toPlainText(), QStringLiteral("A note"));
        // An empty document reads as one CR LF, so this shows that nothing was typed, cut or
        // pasted there.
        QCOMPARE(w->editor()->editorText(), QStringLiteral("\r\n"));
        QVERIFY(!w->document().documentModified);
    }

    void notebookEditsLeaveTheDocumentUnmodified() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QTextEdit* notebook = w->notebook();
        notebook->setFocus();
        // Typing, Return, Backspace, Ctrl+Z and the two commands change the notebook in different
        // ways, and none of them may reach the document's text or its modified flag.
        QTest::keyClicks(notebook, QStringLiteral("typed"));
        QTest::keyClick(notebook, Qt::Key_Return);
        QTest::keyClick(notebook, Qt::Key_Backspace);
        QTest::keyClick(notebook, Qt::Key_Z, Qt::ControlModifier);
        w->commands().run(CommandId::NotebookPaste);
        w->commands().run(CommandId::NotebookUndo);
        QVERIFY(!w->document().documentModified);
        QCOMPARE(w->editor()->editorText(), QStringLiteral("\r\n"));
        // And the document's modification leaves the notebook alone.
        QVERIFY(w->close());
        QVERIFY(prompter.asked.isEmpty()); // no save question: the document was never modified
    }

    // Keys the main window also binds (undo, paste, select all) are the notebook's own while it
    // has the focus.
    void notebookKeysStayInTheNotebook() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The focus can't be relied on until the window is on screen, and the key handling checked
        // here depends on it.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->editor()->setEditorText(QStringLiteral("document"));
        // A widget on a hidden tab page can't take the focus, so the notebook's page is brought to
        // the front first.
        w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTextEdit* notebook = w->notebook();
        notebook->setFocus();
        QTRY_VERIFY(notebook->hasFocus());
        QTest::keyClicks(notebook, QStringLiteral("abc"));
        QTest::keyClick(notebook, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(notebook, Qt::Key_C, Qt::ControlModifier);
        // End drops the selection and moves behind "abc", so the paste appends and gives "abcabc".
        // With the text still selected, the paste would replace it and the result would look as if
        // nothing had happened.
        QTest::keyClick(notebook, Qt::Key_End);
        QTest::keyClick(notebook, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(notebook->toPlainText(), QStringLiteral("abcabc"));
        QTest::keyClick(notebook, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(notebook->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(w->editor()->editorText(), QStringLiteral("document\r\n"));
        // Had Ctrl+A gone to the main window's own command, "document" would now be selected in
        // the editor.
        QCOMPARE(w->editor()->selectionLength(), 0);
        QVERIFY(!w->document().documentModified);
    }

    // Shift+Ins, the other paste key, pastes into the notebook too, not into the document.
    void shiftInsertPastesIntoTheNotebook() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->editor()->setEditorText(QStringLiteral("document"));
        // Clears the flag after the text is set, so that the check at the end concerns the key
        // press alone.
        w->document().documentModified.set(false);
        w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTextEdit* notebook = w->notebook();
        notebook->setFocus();
        QTRY_VERIFY(notebook->hasFocus());
        QApplication::clipboard()->setText(QStringLiteral("note"));
        QTest::keyClick(notebook, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(notebook->toPlainText(), QStringLiteral("note"));
        QCOMPARE(w->editor()->editorText(), QStringLiteral("document\r\n"));
        QVERIFY(!w->document().documentModified);
    }

    void plainTextFileIsShownAndBecomesRtf() {
        ProgramFolderFixture folder;
        const QByteArray plain = cp1251::encode(QStringLiteral("Список дел\r\n\r\nкупить хлеб"));
        folder.writeFile("Note.dat", plain);
        ScriptedPrompter prompter;
        {
            // Unchanged: left as it is.
            auto w = start(folder, prompter);
            // Each CR LF shows as one paragraph break, and the empty line between the two texts is
            // kept.
            QCOMPARE(w->notebook()->toPlainText(), QStringLiteral("Список дел\n\nкупить хлеб"));
            QVERIFY(w->close());
        }
        // Closing without an edit must not convert the file: it is compared byte for byte with the
        // plain text that was put there.
        QCOMPARE(folder.readFile("Note.dat"), plain);
        {
            auto w = start(folder, prompter);
            QTextCursor c(w->notebook()->document());
            // An edit made through a cursor on the document is enough to have the note written at
            // exit, this time as RTF.
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral(" и молоко"));
            QVERIFY(w->close());
        }
        const QByteArray written = folder.readFile("Note.dat");
        QVERIFY(written.startsWith("{\\rtf1"));
        QVERIFY(!written.contains("Список")); // the Cyrillic text is escaped RTF now
        // The third start reads the RTF written by the second, so line breaks and the added words
        // have to survive the change of format.
        auto w = start(folder, prompter);
        QCOMPARE(w->notebook()->toPlainText(),
                 QStringLiteral("Список дел\n\nкупить хлеб и молоко"));
        QVERIFY(prompter.messages.isEmpty());
    }

    void pastedFormattingSurvivesCloseAndRestart() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        // A Cyrillic name with a space checks that the font's name itself survives being written
        // and read, not just the text set in it.
        const QString family = QStringLiteral("Кириллический Шрифт");
        {
            auto w = start(folder, prompter);
            auto* data = new QMimeData;
            data->setHtml(
                QStringLiteral(
                    "<p>обычный <b>жирный</b> <span style=\"color:#cc0000\">красный</span> "
                    "<span style=\"font-family:'%1'\">шрифтом</span> "
                    "<i>курсив</i></p>")
                    .arg(family));
            // The clipboard offers the same words as plain text too. If the paste took these, the
            // check for bold right after it would fail.
            data->setText(QStringLiteral("обычный жирный красный шрифтом курсив"));
            QApplication::clipboard()->setMimeData(data);
            w->notebook()->setFocus();
            w->commands().run(CommandId::NotebookPaste);
            QVERIFY(formatOf(w->notebook(), QStringLiteral("жирный")).fontWeight() >= QFont::Bold);
            QVERIFY(w->close());
        }
        QVERIFY(folder.readFile("Note.dat").startsWith("{\\rtf1"));
        auto w = start(folder, prompter);
        const QTextEdit* notebook = w->notebook();
        QCOMPARE(notebook->toPlainText(), QStringLiteral("обычный жирный красный шрифтом курсив"));
        QVERIFY(formatOf(notebook, QStringLiteral("жирный")).fontWeight() >= QFont::Bold);
        // The plain word is checked as well, here and for italics below, because formatting that
        // spread over the whole line would satisfy the other checks.
        QVERIFY(formatOf(notebook, QStringLiteral("обычный")).fontWeight() < QFont::Bold);
        QCOMPARE(formatOf(notebook, QStringLiteral("красный")).foreground().color(),
                 QColor(0xcc, 0, 0));
        QCOMPARE(familyOf(formatOf(notebook, QStringLiteral("шрифтом"))), family);
        QVERIFY(formatOf(notebook, QStringLiteral("курсив")).fontItalic());
        QVERIFY(!formatOf(notebook, QStringLiteral("обычный")).fontItalic());
        QVERIFY(!w->document().documentModified);
        QVERIFY(prompter.messages.isEmpty());
    }

    void unwritableNoteIsReportedAndTheProgramStillCloses() {
        ProgramFolderFixture folder;
        ScriptedPrompter prompter;
        auto w = start(folder, prompter);
        // The folder is made after start-up, so loading has already finished and only the write at
        // exit meets it. A file can't be opened for writing where a folder of that name stands.
        QVERIFY(QDir().mkdir(folder.path("Note.dat"))); // a folder where the file should be
        // The note has to be changed, because an unchanged one is not written at exit and nothing
        // would fail.
        QTextCursor(w->notebook()->document()).insertText(QStringLiteral("note"));
        QVERIFY(w->close());
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains(folder.path("Note.dat")));
    }
};

QTEST_MAIN(NotebookTest)
#include "test_notebook.moc"
