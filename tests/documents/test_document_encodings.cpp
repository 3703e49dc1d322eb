// Documents in UTF-8 and Windows-1251: detection on open, byte-for-byte saving, the encoding
// panel and submenu, paths outside Windows-1251 in the journal and Setting.ini, odd files.
#include "tests/documents/document_program.h"

#include "core/text_encoding.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows a document's encoding through the running program: bytes are written to a file, opened,
// perhaps edited or converted by a command, saved, and compared with the bytes on disk. The editor
// text, the panel text and the document state are checked along the way, since they must agree
// with the file. Later tests cover the places where a path or a timer matters: the journal, the
// settings read by the next start, a named pipe and auto-save. Each test starts its own program,
// and dialogs are answered by a scripted prompter whose answers have to be set before the command
// runs.
QByteArray utf8(const char* text) {
    return QByteArray(text);
}

// Tells a file replaced by a new one from the same file left alone, even when the bytes are equal.
// If stat fails, the zeroed structure makes the result 0.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// Key presses carrying each character, as a keyboard layout delivers them.
void typeText(QWidget& target, const QString& text) {
    // The loop goes by UTF-16 units, so a character outside the basic plane would arrive as two
    // key presses. sendEvent delivers at once: the text is in the editor when the function
    // returns.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&target, &release);
    }
}

} // namespace

class TestDocumentEncodings : public QObject {
    Q_OBJECT

    static QLabel& panel3(DocumentProgram& p) { return *p.main->statusPanel(3); }
    static void trigger(DocumentProgram& p, const char* name) {
        // These actions are looked up by object name in the main window. A missing one fails with
        // its name in the message, and the return keeps the null pointer from being used.
        auto* a = p.main->findChild<QAction*>(QLatin1String(name));
        QVERIFY2(a, name);
        a->trigger();
    }

private slots:
    void startsAsWindows1251() {
        DocumentProgram p;
        QCOMPARE(panel3(p).text(), QStringLiteral("Windows-1251 · CR LF"));
        QVERIFY(p.main->findChild<QMenu*>(QStringLiteral("EncodingMenu")));
    }

    void openSaveRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("utf8") << utf8("<p>Привет — ü 😀 &amp;</p>\r\nвторая\r\n") << "UTF-8 · CR LF"
                              << QString::fromUtf8("<p>Привет — ü 😀 &amp;</p>");
        QTest::newRow("utf8 bom") << utf8("\xEF\xBB\xBF<b>Ёж</b>\r\n") << "UTF-8 · CR LF"
                                  << QStringLiteral("<b>Ёж</b>");
        // The BOM alone decides here: the same kind of plain ASCII text without it is taken as
        // Windows-1251, as in the "ascii" row.
        QTest::newRow("utf8 bom ascii") << utf8("\xEF\xBB\xBF"
                                                "abc\r\n")
                                        << "UTF-8 · CR LF" << QStringLiteral("abc");
        QTest::newRow("windows-1251") << win1251(QStringLiteral("<p>Привет</p>\r\n"))
                                      << "Windows-1251 · CR LF" << QStringLiteral("<p>Привет</p>");
        // ASCII bytes are the same in both encodings, so the file gives no evidence of UTF-8 and
        // the document stays Windows-1251.
        QTest::newRow("ascii") << utf8("<html>\r\n</html>\r\n") << "Windows-1251 · CR LF"
                               << QStringLiteral("<html>");
        // Valid UTF-8 at first, then a byte that cannot be: Windows-1251, every byte kept.
        QTest::newRow("not utf8") << utf8("\xD0\x9F \xFF\x98\r\n") << "Windows-1251 · CR LF"
                                  << cp1251::decode("\xD0\x9F \xFF\x98");
    }
    void openSaveRoundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, panel);
        QFETCH(QString, firstLine);
        DocumentProgram p;
        const QString path = p.writeDoc(QStringLiteral("page.html"), bytes);
        p.open(path);
        QCOMPARE(p.editor().line(0), firstLine);
        QCOMPARE(panel3(p).text(), panel);
        QVERIFY(p.prompter.messages.isEmpty());
        // Save writes the file although nothing was edited, so the comparison covers both decoding
        // and encoding. The BOM, absent from the first line in the editor, has to come back in the
        // file.
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc(QStringLiteral("page.html")), bytes);
        QVERIFY(!p.state().documentModified);
    }

    // Typed characters stay themselves in a UTF-8 document; in a Windows-1251 one, what the
    // code page cannot hold becomes "&#N;".
    void typedTextIsSavedInTheDocumentsEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        // The caret stands at the start after Open, so the typed text comes before the first tag.
        QTest::newRow("utf8") << utf8("<p>ü</p>\r\n") << utf8("Ёжик é€<p>ü</p>\r\n");
        QTest::newRow("utf8 bom") << utf8("\xEF\xBB\xBF<p>ü</p>\r\n")
                                  << utf8("\xEF\xBB\xBFЁжик é€<p>ü</p>\r\n");
        // The code page has "€", which stays one byte, but not "é", which is U+00E9 and so is
        // written as "&#233;".
        QTest::newRow("windows-1251")
            << utf8("<p>x</p>\r\n") << win1251(QStringLiteral("Ёжик &#233;€<p>x</p>\r\n"));
    }
    void typedTextIsSavedInTheDocumentsEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("t.html"), bytes));
        typeText(p.editor(), QString::fromUtf8("Ёжик é€"));
        QVERIFY(p.state().documentModified);
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc(QStringLiteral("t.html")), saved);
    }

    // The copy made before saving holds the document's characters, in the document's encoding.
    void archiveCopyKeepsTheDocumentsCharacters_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf8") << utf8("<p>ü ☺ Ж</p>\r\n");
        QTest::newRow("utf8 bom") << utf8("\xEF\xBB\xBF<p>ü ☺</p>\r\n");
        // The reference is already in the file as text; it must neither turn into a character nor
        // be escaped again on the way to the copy.
        QTest::newRow("windows-1251") << win1251(QStringLiteral("<p>Ж &#9786;</p>\r\n"));
    }
    void archiveCopyKeepsTheDocumentsCharacters() {
        QFETCH(QByteArray, bytes);
        DocumentProgram p({QStringLiteral("CopyFile=1")});
        p.open(p.writeDoc(QStringLiteral("a.html"), bytes));
        p.edit(QStringLiteral("x"));
        p.run(CommandId::Save);
        // The mask picks out this document's copy: with CopyFile=1, Open also makes a copy of the
        // untitled document it replaces, under another name.
        const QStringList copies = QDir(p.folder.path(QStringLiteral("Archive")))
                                       .entryList({QStringLiteral("*a.html.txt")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        // The copy is of the text being saved.
        QCOMPARE(p.folder.readFile(QStringLiteral("Archive/") + copies[0]),
                 p.readDoc(QStringLiteral("a.html")));
        // The edit put "x" in front of the first tag, behind any BOM. Comparing from "<" onwards
        // skips both, so one check serves all three rows.
        QVERIFY(p.readDoc(QStringLiteral("a.html")).endsWith(bytes.mid(bytes.indexOf('<'))));
    }

    void reopenInTheOtherEncoding() {
        DocumentProgram p;
        const QByteArray bytes = utf8("Жук\r\n");
        p.open(p.writeDoc(QStringLiteral("r.html"), bytes));
        QCOMPARE(p.editor().line(0), QStringLiteral("Жук"));
        trigger(p, "ActionReopenWindows1251");
        // The three letters take two bytes each in UTF-8, so read as Windows-1251 they show as six
        // characters. Reopening reads the bytes anew and leaves the document unmodified.
        QCOMPARE(p.editor().line(0), cp1251::decode("Жук"));
        QCOMPARE(panel3(p).text(), QStringLiteral("Windows-1251 · CR LF"));
        QVERIFY(!p.state().documentModified);
        // Modified: asked first; "Нет" keeps the text.
        p.edit(QStringLiteral("x"));
        const QString edited = p.editor().editorText();
        trigger(p, "ActionReopenUtf8");
        QCOMPARE(p.prompter.asked.last(), QStringLiteral("ReopenQuestion"));
        QCOMPARE(p.editor().editorText(), edited);
        // With Yes the edit is dropped and the text comes from the file again. The save at the end
        // therefore gives the original bytes, with no "x" and no trace of the detour through
        // Windows-1251.
        p.prompter.answer(QStringLiteral("ReopenQuestion"), QMessageBox::Yes);
        trigger(p, "ActionReopenUtf8");
        QCOMPARE(p.editor().line(0), QStringLiteral("Жук"));
        QCOMPARE(panel3(p).text(), QStringLiteral("UTF-8 · CR LF"));
        p.run(CommandId::Save);
        QCOMPARE(p.readDoc(QStringLiteral("r.html")), bytes);
    }

    void saveAsInAChosenEncoding() {
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("s.html"), utf8("Ёж é 😀\r\n")));
        p.choose(p.doc(QStringLiteral("s1251.html")));
        // "é" is U+00E9, decimal 233, and the emoji is U+1F600, decimal 128512. The emoji takes
        // two UTF-16 units in the editor but must become one reference, not two.
        trigger(p, "ActionSaveAsWindows1251");
        // What the editor shows is what the file holds.
        QCOMPARE(p.readDoc(QStringLiteral("s1251.html")),
                 win1251(QStringLiteral("Ёж &#233; &#128512;\r\n")));
        QCOMPARE(p.editor().line(0), QStringLiteral("Ёж &#233; &#128512;"));
        QCOMPARE(panel3(p).text(), QStringLiteral("Windows-1251 · CR LF"));
        // Save As binds the document to the new file, so the next conversion starts from the text
        // already substituted.
        QCOMPARE(p.state().documentPath, p.doc(QStringLiteral("s1251.html")));
        p.choose(p.doc(QStringLiteral("bom.html")));
        trigger(p, "ActionSaveAsUtf8Bom");
        // The conversion is not undone: the references are ordinary text by now, and saving as
        // UTF-8 does not turn them back into characters.
        QCOMPARE(p.readDoc(QStringLiteral("bom.html")),
                 utf8("\xEF\xBB\xBFЁж &#233; &#128512;\r\n"));
        QCOMPARE(panel3(p).text(), QStringLiteral("UTF-8 · CR LF"));
        // Save keeps the BOM.
        p.edit(QStringLiteral("é"));
        p.run(CommandId::Save);
        // The typed "é" is kept as a character this time, because the document has become UTF-8,
        // and it stands right behind the BOM.
        QVERIFY(p.readDoc(QStringLiteral("bom.html")).startsWith(utf8("\xEF\xBB\xBFé")));
    }

    void newDocumentIsWindows1251Again() {
        DocumentProgram p;
        p.open(p.writeDoc(QStringLiteral("u.html"), utf8("ü\r\n")));
        // The opened document is unmodified, so no question comes up. The new one must not inherit
        // UTF-8 from the file that was open before.
        p.run(CommandId::NewDocument);
        QCOMPARE(panel3(p).text(), QStringLiteral("Windows-1251 · CR LF"));
        QVERIFY(!p.state().encoding.isUtf8());
    }

    // A path Windows-1251 cannot hold reads back from the journal and from "FileName".
    void pathsOutsideTheCodePageReadBack() {
        DocumentProgram p({"CopyFile=0", "OpenFile=1"});
        const QString path = p.writeDoc(QStringLiteral("café ü.html"), utf8("x\r\n"));
        p.open(path);
        // The bytes of "é" and "ü" in UTF-8, C3 A9 and C3 BC, are written as percent codes, while
        // the space stays a space. The path is plain ASCII in this form and fits a Windows-1251
        // file.
        QVERIFY(p.journalFile().contains("caf%C3%A9 %C3%BC.html"));
        p.run(CommandId::NewDocument);
        p.run(CommandId::JournalEntry1); // journal entry 1
        QCOMPARE(p.state().documentPath, path);
        p.main->close();
        // The first program is gone before Setting.ini is read and before the second one starts in
        // the same folder, so whatever it writes on closing is already there.
        p.main.reset();
        const QByteArray settings = p.folder.readFile(QStringLiteral("Setting.ini"));
        QVERIFY(settings.contains("caf%C3%A9 %C3%BC.html"));
        // The next start reopens it: no missing-file window.
        p.main = startProgram(p.folder.folder(), p.prompter, QString());
        QCOMPARE(p.state().documentPath, path);
        QCOMPARE(p.editor().line(0), QStringLiteral("x"));
        // The wait gives a window that comes up late time to appear; checking at once could pass
        // too early.
        QTest::qWait(1200);
        QVERIFY(!p.prompter.asked.contains(QStringLiteral("TNotFile1")));
    }

    void journalWriteFailureReportedOnce() {
        DocumentProgram p;
        // A folder where the journal file should be: every write fails, even for root.
        QVERIFY(QDir(p.folder.path(QString())).mkdir(QStringLiteral("History.dat")));
        // Two opens and one Save As each have a path for the journal, so several writes fail while
        // one message is expected.
        p.open(p.writeDoc(QStringLiteral("1.html"), "1\r\n"));
        p.open(p.writeDoc(QStringLiteral("2.html"), "2\r\n"));
        p.choose(p.doc(QStringLiteral("3.html")));
        p.run(CommandId::SaveAs);
        int journalMessages = 0;
        // Messages are counted by their text, so that a message about something else would not be
        // mistaken for a second journal report.
        for (const auto& m : p.prompter.messages)
            journalMessages += m.text.contains(QStringLiteral("журнал не записан"));
        QCOMPARE(journalMessages, 1);
        QCOMPARE(p.state().documentPath, p.doc(QStringLiteral("3.html")));
    }

    void fifoIsRefusedAtOnce() {
        DocumentProgram p;
        const QString fifo = p.doc(QStringLiteral("pipe.html"));
        // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody
        // does here, so the program has to recognise the pipe without waiting on it, or the test
        // would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QElapsedTimer clock;
        clock.start();
        p.open(fifo);
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(p.prompter.messages[0].text.contains(fifo) ||
                p.prompter.messages[0].text.contains(QStringLiteral("pipe.html")));
        QVERIFY(p.state().documentPath.isEmpty());

        // Named on the command line: the window comes up at once, the document untitled.
        ScriptedPrompter prompter;
        clock.restart();
        // The second program has its own prompter, so its single message is counted apart from the
        // one the first program showed.
        auto second = startProgram(p.folder.folder(), prompter, fifo);
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(second->document().documentPath.isEmpty());
        QCOMPARE(prompter.messages.size(), 1);
    }

    // A tick of the auto-save timer does not touch a file the user only looked at.
    void autoSaveLeavesAnUnmodifiedFileAlone() {
        DocumentProgram p({"CopyFile=1", "AutoSave=1"});
        // LF line ends and a tab: any rewrite would change these bytes.
        const QByteArray bytes = utf8("a\tb\nc\n");
        const QString path = p.writeDoc(QStringLiteral("look.html"), bytes);
        p.open(path);
        // The inode catches a save that replaces the file with a new one, which comparing bytes
        // alone could miss.
        const ino_t inode = inodeOf(path);
        const QDir archive(p.folder.path(QStringLiteral("Archive")));
        const QStringList copies = archive.entryList(QDir::Files); // Open's own copy
        QTimer* timer = p.main->autoSaveTimer();
        // Restarting with 5 ms gives room for up to about thirty ticks in the 150 ms wait, instead
        // of waiting out the usual interval.
        p.main->autoSaveTimer()->start(5);
        QTest::qWait(150);
        QVERIFY(timer->isActive());
        QCOMPARE(p.readDoc(QStringLiteral("look.html")), bytes);
        QCOMPARE(inodeOf(path), inode);
        QCOMPARE(archive.entryList(QDir::Files), copies);
        // Modified: saved by the tick.
        p.edit(QStringLiteral("z"));
        // The check is repeated until a tick has saved. The tab has become four spaces whatever
        // its column, and the LF line ends are kept.
        QTRY_COMPARE(p.readDoc(QStringLiteral("look.html")), utf8("za    b\nc\n"));
    }
};

QTEST_MAIN(TestDocumentEncodings)
#include "test_document_encodings.moc"
