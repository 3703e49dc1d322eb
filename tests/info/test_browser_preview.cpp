// "Прасмотреть в Браузере" (Action12) in the running program; the desktop opener records.
#include "tests/info/info_program.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Runs the browser preview under the different settings and compares the recorded addresses and
// the bytes on disk. With View=sf the document's own file is opened, with View=nf the text is
// first written to Test.html in the program folder and that is opened; SaveOnView=1 puts a save
// before either. The opener and the prompter keep their records for a whole test, so checks after
// a second run look at totals or at the last entry. Expected addresses are built from absolute
// paths, so that they can be compared as whole URLs.
QUrl fileUrl(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

} // namespace

class BrowserPreviewTest : public QObject {
    Q_OBJECT

private slots:
    // A document without a file has nothing to show in this mode. The command must not make up for
    // that by saving, writing Test.html or asking for a name.
    void savedFileModeOnANeverSavedDocumentOpensNothing() {
        InfoProgram p({"SaveOnView=0", "View=sf"});
        p.type(QStringLiteral("<b>x</b>"));
        p.run(CommandId::BrowserPreview);
        QVERIFY(p.opener.opened.isEmpty());
        QVERIFY(p.prompter.fileRequests.isEmpty()); // no Save As either
        QVERIFY(!QFileInfo::exists(p.folder.path("Test.html")));
        QVERIFY(p.main->document().documentModified);
    }

    void savedFileModeShowsTheLastSavedFileNotTheEdits() {
        InfoProgram p({"SaveOnView=0", "View=sf"});
        const QString page = p.writeDoc("page.html", "<p>saved</p>\r\n");
        p.open(page);
        // Typed at the caret, which is at the top after opening, so the word lands before "<p>" in
        // the editor only.
        p.type(QStringLiteral("unsaved "));
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.opener.opened, QList<QUrl>{fileUrl(page)});
        QCOMPARE(p.folder.readFile("docs/page.html"), QByteArray("<p>saved</p>\r\n"));
        QVERIFY(p.main->document().documentModified);
        QCOMPARE(p.editor().editorText(), QStringLiteral("unsaved <p>saved</p>\r\n"));
        QVERIFY(!QFileInfo::exists(p.folder.path("Test.html")));
    }

    void convertedModeWritesTestHtmlEachTime() {
        // A style sheet is written unchanged and opened as the page.
        InfoProgram p({"SaveOnView=0", "View=nf"});
        const QString css = p.writeDoc("site.css", "b {color: red;}\r\n");
        p.open(css);
        const QString test = p.folder.path("Test.html");
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("Test.html"), QByteArray("b {color: red;}\r\n"));
        // Set with a bare LF and no closing break: the page gets CR LF between the lines and one
        // more at the end.
        p.editor().setEditorText(QStringLiteral("i {}\nu {}"));
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("Test.html"), QByteArray("i {}\r\nu {}\r\n"));
        // The opened file was plain ASCII, and the document is written as Windows-1251, where this
        // letter is one byte.
        p.editor().setEditorText(QStringLiteral("Ж"));
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("Test.html"), cp1251::encode(QStringLiteral("Ж\r\n")));
        // Three runs, three openings of the same address: an unchanged page name must not suppress
        // the later ones.
        QCOMPARE(p.opener.opened, QList<QUrl>(3, fileUrl(test)));
        // The document itself is not touched.
        QCOMPARE(p.folder.readFile("docs/site.css"), QByteArray("b {color: red;}\r\n"));
        QCOMPARE(p.main->document().documentPath, css);
        QVERIFY(p.prompter.messages.isEmpty());
    }

    // Each file must arrive in Test.html byte for byte, so the encoding found on opening has to be
    // remembered up to the preview.
    void convertedModeKeepsTheDocumentsEncoding_data() {
        QTest::addColumn<QByteArray>("file");
        // "☺" has no Windows-1251 byte: as Windows-1251 it would become '?'.
        QTest::newRow("UTF-8") << QByteArray("<p>\xE2\x98\xBA \xD0\x96</p>\r\n");
        // The three bytes of the mark are part of the comparison: a page written as UTF-8 without
        // them would fail.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF<p>\xE2\x98\xBA</p>\r\n");
        // \xC6 followed by "<" is no valid UTF-8, so this file can only be read as a single-byte
        // one.
        QTest::newRow("Windows-1251") << QByteArray("<p>\xC6</p>\r\n");
    }
    void convertedModeKeepsTheDocumentsEncoding() {
        QFETCH(QByteArray, file);
        InfoProgram p({"SaveOnView=0", "View=nf"});
        p.open(p.writeDoc("page.html", file));
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("Test.html"), file);
        QVERIFY(p.prompter.messages.isEmpty());
    }

    void saveBeforePreviewCancelledOpensNothing() {
        InfoProgram p({"SaveOnView=1", "View=sf"});
        p.type(QStringLiteral("new page"));
        // Answers are laid in before the command runs, as the dialog is asked for in the middle of
        // it. An empty answer stands for Cancel.
        p.prompter.answerFile({}); // Save As cancelled
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.prompter.fileRequests.size(), 1);
        QVERIFY(p.opener.opened.isEmpty());
        QVERIFY(!QFileInfo::exists(p.folder.path("Test.html")));
        // The cancelled save also leaves the document modified, so the text still counts as
        // unsaved.
        QVERIFY(p.main->document().documentModified);
    }

    void saveBeforePreviewWritesAndOpensTheFile() {
        InfoProgram p({"SaveOnView=1", "View=sf"});
        const QString page = p.writeDoc("page.html", "old\r\n");
        p.open(page);
        p.type(QStringLiteral("new "));
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("docs/page.html"), QByteArray("new old\r\n"));
        QCOMPARE(p.opener.opened, QList<QUrl>{fileUrl(page)});
        // This was a real save, unlike the writing of Test.html: the mark is cleared along with
        // it.
        QVERIFY(!p.main->document().documentModified);

        // An untitled document takes the name from Save As, then that file is shown.
        p.run(CommandId::NewDocument);
        p.editor().setEditorText(QStringLiteral("fresh"));
        const QString chosen = p.doc("chosen.html");
        p.prompter.answerFile({true, chosen, 1});
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("docs/chosen.html"), QByteArray("fresh\r\n"));
        // The first opening is still in the record, so only the last one is compared.
        QCOMPARE(p.opener.opened.constLast(), fileUrl(chosen));
    }

    void theDialogsLiveStateDecidesNotTheSettingsFile() {
        InfoProgram p({"SaveOnView=0", "View=sf"});
        p.type(QStringLiteral("live"));
        // Chosen in the dialog, never applied: Setting.ini still says "sf".
        p.optionControl<QRadioButton>("RadioButton4")->setChecked(true);
        QCOMPARE(p.ini().readString("MAIN", "View"), QStringLiteral("sf"));
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.folder.readFile("Test.html"), QByteArray("live\r\n"));
        QCOMPARE(p.opener.opened.size(), 1);

        // Ticking "save before preview" in the dialog makes the next preview save first.
        p.optionControl<QCheckBox>("CheckBox14")->setChecked(true);
        // The document has no file yet, so saving first means Save As. Cancelling it stops the
        // preview, and the count of openings stays at 1.
        p.prompter.answerFile({});
        p.run(CommandId::BrowserPreview);
        QCOMPARE(p.prompter.fileRequests.size(), 1);
        QCOMPARE(p.opener.opened.size(), 1);
    }

    void unwritableTestPageIsReportedAndNothingOpens() {
        InfoProgram p({"SaveOnView=0", "View=nf"});
        // A folder in the way: the page cannot be written.
        QVERIFY(QDir(p.folder.path(QString())).mkdir("Test.html"));
        p.type(QStringLiteral("text"));
        p.run(CommandId::BrowserPreview);
        // The order matters: the page is written first and opened only on success, or the browser
        // would be sent to something that is no page.
        QVERIFY(p.opener.opened.isEmpty());
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages[0].text.contains(QStringLiteral("Test.html")));
        QCOMPARE(p.editor().editorText(), QStringLiteral("text\r\n"));
        QVERIFY(p.main->document().documentModified);
    }

    // Looked up on a program started with the default settings of the fixture, so the key does not
    // depend on a preview mode.
    void shortcutIsF5() {
        InfoProgram p;
        QCOMPARE(p.action(CommandId::BrowserPreview).shortcut(), QKeySequence(Qt::Key_F5));
    }
};

QTEST_MAIN(BrowserPreviewTest)
#include "test_browser_preview.moc"
