// Open, Save, Save As and Open in a new window through the real commands of the running program.
#include "tests/documents/document_program.h"

#include "core/ini_file.h"
#include "editor/highlighting/highlight_scheme.h"
#include "platform/launcher.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Runs the file commands through the program's command table and compares the dialogs requested,
// the editor text, the document state, the status panel, the journal and the files on disk. A
// chooser's result and a question's answer are queued before the command that uses them. Many
// tests cover cancelling or failing, where the rule is that document, paths and journal stay as
// they were. The later ones add archive copies, a save during which events are still delivered,
// and a second copy of the program replaced by a recording launcher.
const QStringList kLabels = {
    QStringLiteral("Web документы (*.html, *.htm)"), QStringLiteral("PHP приложения (*.php )"),
    QStringLiteral("Java приложения (*.js)"),        QStringLiteral("SQL докумены (*.sql)"),
    QStringLiteral("Документ стиля (*.css)"),        QStringLiteral("Все файла (*.*)"),
};

// What the dialog shows of each filter: the label before the patterns the dialog filters by.
QStringList shownLabels(const Prompter::FileRequest& request) {
    QStringList shown;
    // When the dialog hides the patterns, a filter ends in a group of its own, and only that last
    // group is cut: "A (*.x) (*.x)" becomes "A (*.x)". Brackets inside the label itself survive. A
    // filter without any bracket is returned whole.
    for (const QString& filter : request.filters)
        shown.append(request.patternsHidden
                         ? filter.left(filter.lastIndexOf(QLatin1Char('('))).trimmed()
                         : filter);
    return shown;
}

// Counts the requests and starts no process. It answers true so that the command goes on as after
// a successful start.
class RecordingLauncher : public Launcher {
public:
    int starts = 0;
    bool startSecondCopy() override {
        ++starts;
        return true;
    }
    // Answers false and is not counted, so only a start through startSecondCopy can satisfy the
    // test.
    bool startCopyOpening(const QString&) override { return false; }
};

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void openReadsAndBindsTheFile() {
        DocumentProgram p;
        const QString file = p.writeDoc(QStringLiteral("страница.html"), "<p>one</p>\r\ntwo\r\n");
        // The start path differs from the chosen file, so the test can tell that the dialog began
        // at the remembered path and that Open then replaced it.
        p.state().openDialogPath = p.doc("start.html");
        p.open(file);
        // The final CR LF ends the second line and does not add an empty third one.
        QCOMPARE(p.lines(), (QStringList{"<p>one</p>", "two"}));
        QCOMPARE(p.editor().caretLine(), 0);
        QCOMPARE(p.editor().caretColumn(), 0);
        const Prompter::FileRequest& request = p.prompter.fileRequests.constLast();
        QCOMPARE(request.kind, Prompter::FileRequest::Kind::Open);
        QCOMPARE(request.startPath, p.doc("start.html"));
        QCOMPARE(shownLabels(request), kLabels);
        QCOMPARE(request.filterIndex, 1);
        for (const QString& path : {p.state().documentPath, p.state().openDialogPath,
                                    p.state().saveDialogPath, p.state().lastOpenedPath})
            QCOMPARE(path, file);
        QCOMPARE(p.panel0().text(), QStringLiteral("страница.html"));
        // The name has 13 characters, 8 and the 5 of ".html", and the panel takes 7 pixels for
        // each, 91 in all.
        QCOMPARE(p.panel0().width(), 7 * 13);
        QVERIFY(!p.state().documentModified);
        QCOMPARE(p.journalFile(), win1251(file + "\r\n"));
        QVERIFY(p.prompter.asked.isEmpty());
    }

    void cancelledOpenChangesNothing() {
        DocumentProgram p;
        p.edit(QStringLiteral("kept"));
        p.prompter.answer("TOpen1", 2); // "Нет"
        // After "Нет" the chooser still comes up, and cancelling it must leave the text in place:
        // the answer gives up saving, not yet the document.
        p.cancelChooser();
        p.run(CommandId::Open);
        QCOMPARE(p.prompter.asked, QStringList{"TOpen1"});
        QCOMPARE(p.lines(), QStringList{"kept"});
        QVERIFY(p.state().documentModified);
        QVERIFY(p.state().documentPath.isEmpty());
        QCOMPARE(p.journalFile(), QByteArray());
    }

    void openConfirmationCancelAsksNothingMore() {
        DocumentProgram p;
        p.edit(QStringLiteral("kept"));
        p.prompter.answer("TOpen1", 0); // "Отмена"
        // No chooser result is queued because none may be asked for: "Отмена" ends the command at
        // the question, unlike "Нет", which goes on to the chooser.
        p.run(CommandId::Open);
        QCOMPARE(p.prompter.asked, QStringList{"TOpen1"});
        QVERIFY(p.prompter.fileRequests.isEmpty());
        QCOMPARE(p.lines(), QStringList{"kept"});
        QVERIFY(p.state().documentModified);
    }

    void openConfirmationYesSavesThenOpens() {
        DocumentProgram p;
        const QString first = p.writeDoc("first.html", "first\r\n");
        const QString second = p.writeDoc("second.html", "second\r\n");
        p.open(first);
        p.edit(QStringLiteral("changed "));
        p.prompter.answer("TOpen1", 1); // "Да"
        p.choose(second);
        p.run(CommandId::Open);
        // "Да" saved to the file already bound, so the one queued path was left for Open. The edit
        // went in at the caret, which Open had put at the start.
        QCOMPARE(p.readDoc("first.html"), QByteArray("changed first\r\n"));
        QCOMPARE(p.lines(), QStringList{"second"});
        QCOMPARE(p.state().documentPath, second);
        // The two paths part here: the last file saved is the old document, while the document is
        // now the second file.
        QCOMPARE(p.state().lastSavedPath, first);
        QVERIFY(!p.state().documentModified);
    }

    void openDialogKeepsTheConfirmedFileType() {
        DocumentProgram p;
        const QString file = p.writeDoc("a.sql", "select\r\n");
        // File types count from 1 in the order of the labels, so 4 is the SQL entry.
        p.open(file, 4);
        QCOMPARE(p.state().openFileType, 4);
        p.cancelChooser();
        p.run(CommandId::Open);
        QCOMPARE(p.prompter.fileRequests.constLast().filterIndex, 4);
        QCOMPARE(p.state().openFileType, 4); // a cancelled dialog keeps the last confirmed type
        // The same file under another type shows that the dialog remembers the type confirmed
        // last, not one worked out from the extension.
        p.open(file, 6);
        p.cancelChooser();
        p.run(CommandId::Open);
        QCOMPARE(p.prompter.fileRequests.constLast().filterIndex, 6);
        QCOMPARE(p.prompter.fileRequests.constLast().startPath, file);
    }

    void schemeFollowsTheChosenTypeNotTheExtension() {
        DocumentProgram p;
        if (!p.editor().highlighter())
            QSKIP("the highlighting schemes are not connected to the main window yet");
        const QString file = p.writeDoc("code.js", "var a = 1;\r\n");
        p.open(file, 3); // "Java приложения"
        QCOMPARE(p.editor().highlighter()->name(), QStringLiteral("JS"));
        QVERIFY(p.action(CommandId::SchemeJavaScript).isChecked());
        // The file is still "code.js", yet type 6 gives the HTML scheme, and the check mark has to
        // move along with it. The document is unmodified, so opening it again asks nothing.
        p.open(file, 6); // "Все файла (*.*)"
        QCOMPARE(p.editor().highlighter()->name(), QStringLiteral("HTML"));
        QVERIFY(p.action(CommandId::SchemeHtml).isChecked());
        QVERIFY(!p.action(CommandId::SchemeJavaScript).isChecked());
    }

    void openedAndSavedUnchangedIsByteForByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QByteArray all;
        // Gathers 253 of the 256 byte values and breaks the line after each block of 32 values,
        // which makes eight lines. The last block ends in a break too, so the text has no
        // unfinished line. CR, LF and tab are left out because loading changes them; the other row
        // covers that.
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n' && b != '\t')
                all += char(b);
            if (b % 32 == 31)
                all += "\r\n";
        }
        QTest::newRow("every byte but CR, LF and TAB") << all << all;
        // Each tab becomes four spaces, even after "two", where a tab stop would need fewer. The
        // lone CR is saved as LF like the other break, and the missing break at the end is not
        // added.
        QTest::newRow("tabs and lone line breaks")
            << QByteArray("\tone\ntwo\t2\rthree") << QByteArray("    one\ntwo    2\nthree");
    }
    void openedAndSavedUnchangedIsByteForByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        DocumentProgram p;
        p.open(p.writeDoc("bytes.txt", bytes), 6);
        QVERIFY(p.prompter.messages.isEmpty());
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc("bytes.txt"), saved);
        // The single request is the one made by Open.
        QVERIFY(p.prompter.fileRequests.size() == 1); // Save wrote to the file it had
    }

    void unreadableFileChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::newRow("typed name of no file") << QStringLiteral("нет такого.html") << false;
        QTest::newRow("a folder") << QStringLiteral("folder.html") << true;
    }
    void unreadableFileChangesNothing() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        DocumentProgram p;
        const QString kept = p.writeDoc("kept.html", "kept\r\n");
        p.open(kept);
        p.edit(QStringLiteral("edited "));
        const QString bad = p.doc(name);
        if (folder)
            QDir().mkdir(bad);
        // Taken after the first file was opened, so the journal already has its line and any
        // further entry would show.
        const QByteArray journal = p.journalFile();
        p.prompter.answer("TOpen1", 2);
        p.choose(bad);
        p.run(CommandId::Open);
        // One message is expected, naming the path as the platform writes it. The checks below
        // hold only if reading fails before the text, the bound path or the journal is touched.
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages[0].text.contains(QDir::toNativeSeparators(bad)));
        QCOMPARE(p.lines(), QStringList{"edited kept"});
        QVERIFY(p.state().documentModified);
        QCOMPARE(p.state().documentPath, kept);
        QCOMPARE(p.state().lastOpenedPath, kept);
        QCOMPARE(p.panel0().text(), QStringLiteral("kept.html"));
        QCOMPARE(p.journalFile(), journal);
    }

    void saveOnUntitledCancelledStaysUntitled() {
        DocumentProgram p;
        p.edit(QStringLiteral("new text"));
        p.cancelChooser();
        // An untitled document has no file to write to, so Save asks for one as Save As would.
        // Cancelling leaves it untitled and modified.
        p.run(CommandId::Save);
        QCOMPARE(p.prompter.fileRequests.size(), 1);
        QCOMPARE(p.prompter.fileRequests[0].kind, Prompter::FileRequest::Kind::Save);
        QCOMPARE(shownLabels(p.prompter.fileRequests[0]), kLabels);
        QVERIFY(p.state().documentModified);
        QVERIFY(p.state().documentPath.isEmpty());
        QVERIFY(p.state().lastSavedPath.isEmpty());
        QCOMPARE(p.journalFile(), QByteArray());
        // With no entries in the journal its menu stays hidden.
        QVERIFY(!p.main->findChild<QMenu*>("JournalMenu")->menuAction()->isVisible());
    }

    void saveAsReplacesAnExistingFileWithoutAsking() {
        DocumentProgram p;
        const QString target = p.writeDoc("existing.html", "old contents\r\n");
        p.edit(QStringLiteral("new"));
        p.state().saveDialogPath = p.doc("start.html");
        p.choose(target, 2);
        p.run(CommandId::SaveAs);
        // The old contents are gone and a line end follows the text, although only "new" was
        // entered. An existing target brings up no question from the program.
        QCOMPARE(p.readDoc("existing.html"), QByteArray("new\r\n"));
        QVERIFY(p.prompter.asked.isEmpty());
        QVERIFY(p.prompter.messages.isEmpty());
        QCOMPARE(p.prompter.fileRequests[0].startPath, p.doc("start.html"));
        for (const QString& path : {p.state().documentPath, p.state().openDialogPath,
                                    p.state().saveDialogPath, p.state().lastSavedPath})
            QCOMPARE(path, target);
        QCOMPARE(p.state().saveFileType, 2);
        QCOMPARE(p.panel0().text(), QStringLiteral("existing.html"));
        QCOMPARE(p.panel0().width(), 7 * 13);
        QVERIFY(!p.state().documentModified);
        QCOMPARE(p.journalFile(), win1251(target + "\r\n"));
        // The menu text is the entry's number, a dot, two spaces and the path.
        QCOMPARE(p.action(CommandId::JournalEntry1).text(), QStringLiteral("1.  ") + target);
        QVERIFY(p.action(CommandId::JournalEntry1).isVisible());
        // Save now writes there without a dialog.
        p.edit(QStringLiteral("more "));
        p.run(CommandId::Save);
        QCOMPARE(p.prompter.fileRequests.size(), 1);
        // The caret stayed behind "new" through Save As, so the second edit lands there and not at
        // the start, as it would after Open.
        QCOMPARE(p.readDoc("existing.html"), QByteArray("newmore \r\n"));
    }

    void failedWriteKeepsTheDocument_data() {
        QTest::addColumn<CommandId>("command");
        QTest::newRow("Save to a target that became a folder") << CommandId::Save;
        QTest::newRow("Save As into a regular file's \"folder\"") << CommandId::SaveAs;
    }
    void failedWriteKeepsTheDocument() {
        QFETCH(CommandId, command);
        DocumentProgram p;
        const QString file = p.writeDoc("bound.html", "bound\r\n");
        p.open(file);
        p.edit(QStringLiteral("edited "));
        QString target = file;
        if (command == CommandId::Save) {
            // The document stays bound to the path while the file there gives way to a folder, so
            // Save finds its target blocked without any dialog.
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file)); // a folder of the target's name: nothing can replace it
        } else {
            // The parent of this path is a regular file, so nothing can be created under it,
            // whatever the user's rights.
            target = file + QStringLiteral("/inside.html");
            p.choose(target);
        }
        const QByteArray journal = p.journalFile();
        p.run(command);
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages[0].text.contains(QDir::toNativeSeparators(target)));
        QVERIFY(p.state().documentModified);
        QCOMPARE(p.state().documentPath, file);
        // The dialog path still names the bound file: the path chosen for Save As is remembered
        // only once the write has succeeded.
        QCOMPARE(p.state().saveDialogPath, file);
        QVERIFY(p.state().lastSavedPath.isEmpty());
        QCOMPARE(p.panel0().text(), QStringLiteral("bound.html"));
        QCOMPARE(p.journalFile(), journal);
        QCOMPARE(p.lines(), QStringList{"edited bound"});
    }

    void archiveCopyOnSave() {
        DocumentProgram p({"CopyFile=1"});
        // Set on the program's own archive object after the start, but before the saves whose
        // copies are looked up by name.
        p.documents().archive().setClock([] { return QDate(2024, 12, 20); });
        p.documents().archive().setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        const QString file = p.writeDoc("index.html", "first\r\n");
        p.open(file);
        // An empty file already has the name of the day's copy, so the save has to replace it
        // rather than find the name free.
        p.folder.writeFile("Archive/20.12.2024 - index.html.txt", QByteArray());
        p.edit(QStringLiteral("saved "));
        p.run(CommandId::Save);
        QCOMPARE(p.folder.readFile("Archive/20.12.2024 - index.html.txt"),
                 QByteArray("saved first\r\n"));
        p.edit(QStringLiteral("again "));
        p.run(CommandId::Save);
        // The second edit follows the first at the caret, giving "saved again first". The day's
        // copy now holds this newer text, not the file as it was before the save.
        QCOMPARE(p.folder.readFile("Archive/20.12.2024 - index.html.txt"),
                 QByteArray("saved again first\r\n"));
        QCOMPARE(p.readDoc("index.html"), QByteArray("saved again first\r\n"));
        QVERIFY(p.prompter.messages.isEmpty());
    }

    void archiveCopyOfAnUntitledDocumentNamesIt() {
        DocumentProgram p({"CopyFile=1"});
        p.documents().archive().setClock([] { return QDate(2024, 12, 20); });
        p.documents().archive().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        p.edit(QStringLiteral("draft"));
        QCOMPARE(p.panel0().text(), QString()); // an edited untitled document has no name
        p.cancelChooser();
        // The copy is made before the chooser is answered, so a cancelled Save still leaves the
        // draft in the archive under the default name.
        p.run(CommandId::Save);
        QCOMPARE(p.folder.readFile(QStringLiteral("Archive/12-20-24 - Безымянный.html.txt")),
                 QByteArray("draft\r\n"));
        // Saving gave the panel the default name, but the document is still modified because no
        // file was written for it.
        QCOMPARE(p.panel0().text(), QStringLiteral("Безымянный.html"));
        QVERIFY(p.state().documentModified);
    }

    void missingArchiveFolderIsReportedOnceAndSaveGoesOn() {
        DocumentProgram p({"CopyFile=1"});
        // The folder is removed while the program is running, so the first copy finds it missing.
        QVERIFY(QDir(p.folder.path("Archive")).removeRecursively());
        const QString file = p.writeDoc("index.html", "x\r\n");
        p.open(file);
        // Opening a file already copies the document being replaced, here the empty untitled one,
        // which is why the message has the default name and not "index.html".
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages[0].text.contains(QStringLiteral("Archive")));
        QVERIFY(p.prompter.messages[0].text.contains(QStringLiteral(" - Безымянный.html.txt")));
        QVERIFY(p.prompter.messages[0].text.contains(QStringLiteral("не найдена")));
        p.edit(QStringLiteral("y"));
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc("index.html"), QByteArray("yx\r\n"));
        // The copy for this Save fails as well, but the failure has been reported once and the
        // count stays at one. The document itself is written all the same.
        QCOMPARE(p.prompter.messages.size(), 1);
        // Neither command creates the archive folder again.
        QVERIFY(!QFileInfo::exists(p.folder.path("Archive")));
    }

    // A large document is written while the window keeps answering: keys typed meanwhile reach
    // the editor but not the file (which holds the text as it was when Save ran), the document
    // stays modified, the archive copy is the same text, and closing the window waits.
    void largeSaveKeepsTheWindowAnswering() {
        DocumentProgram p({"CopyFile=1"});
        p.documents().archive().setClock([] { return QDate(2024, 12, 20); });
        p.documents().archive().setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        QByteArray big;
        // A line is 23 bytes, so the loop stops at 136771 lines, just over 3 MiB (3145728 bytes).
        // The "&#8364;" must stay a reference although the code page has that character.
        while (big.size() < (3 << 20))
            big += "<p>\xcf\xf0\xe8\xe2\xe5\xf2 &#8364;</p>\r\n";
        const QString file = p.writeDoc("big.html", big);
        p.open(file);
        p.edit(QStringLiteral("1"));
        const QByteArray expected = "1" + big;
        // Delivered while the file is written.
        QCoreApplication::postEvent(
            &p.editor(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z"));
        // Posted events wait in the queue until an event loop runs, so the key and the close
        // request reach their targets while Save is writing. Qt deletes both after delivery, which
        // is why they are created with new.
        QCoreApplication::postEvent(p.main.get(), new QCloseEvent);
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc("big.html"), expected);
        QCOMPARE(p.folder.readFile("Archive/20.12.2024 - big.html.txt"), expected);
        // The close request came during the write and did not take the window away.
        QVERIFY(p.main->isVisible());
        QVERIFY(p.prompter.messages.isEmpty());
        // The key did reach the editor, right behind the "1", though the file and its copy hold
        // the text without it.
        QVERIFY(p.editor().line(0).startsWith(QLatin1String("1z")));
        QVERIFY(p.state().documentModified); // the key came after the copy was taken
        p.run(CommandId::Save);
        // A second Save picks up the late key, and only then does the document count as
        // unmodified.
        QCOMPARE(p.readDoc("big.html"), "1z" + big);
        QVERIFY(!p.state().documentModified);
    }

    void openInNewWindowStartsASecondCopy() {
        DocumentProgram p;
        RecordingLauncher fake;
        // The previous launcher is kept and put back further down: the fake is a local object and
        // is destroyed before the program is.
        Launcher* real = setLauncher(&fake);
        const QString current = p.writeDoc("current.html", "current\r\n");
        p.open(current);
        p.edit(QStringLiteral("unsaved "));
        IniFile ini(p.folder.path("Setting.ini"));

        p.cancelChooser();
        p.run(CommandId::OpenInNewWindow);
        // Cancelling starts nothing, though the setting already reads 1 at this point.
        QCOMPARE(ini.readInteger("MAIN", "OpenFile", 0), 1);
        QCOMPARE(fake.starts, 0);
        // This chooser has a start path of its own, still empty although a document is open in the
        // Open command's folder.
        QCOMPARE(p.prompter.fileRequests.constLast().startPath, QString());

        const QString other = p.writeDoc("other.css", "b {}\r\n");
        p.choose(other, 5);
        p.run(CommandId::OpenInNewWindow);
        QCOMPARE(fake.starts, 1);
        // startSecondCopy takes no path, so the chosen file is handed over through "FileName" in
        // Setting.ini.
        QCOMPARE(ini.readString("MAIN", "FileName"), other);
        p.cancelChooser();
        p.run(CommandId::OpenInNewWindow);
        // The path and type confirmed last come back in the next request, even though that one is
        // cancelled.
        QCOMPARE(p.prompter.fileRequests.constLast().startPath, other);
        QCOMPARE(p.prompter.fileRequests.constLast().filterIndex, 5);
        QCOMPARE(shownLabels(p.prompter.fileRequests.constLast()), kLabels);
        setLauncher(real);

        // This copy's document is not touched, and the Open dialog keeps its own type.
        QCOMPARE(p.lines(), QStringList{"unsaved current"});
        QVERIFY(p.state().documentModified);
        QCOMPARE(p.state().documentPath, current);
        // Type 5 was chosen for the new window; the type kept for Open is still the 1 from opening
        // the current document.
        QCOMPARE(p.state().openFileType, 1);
        QVERIFY(p.prompter.asked.isEmpty());
    }
};

QTEST_MAIN(FileCommandsTest)
#include "test_file_commands.moc"
