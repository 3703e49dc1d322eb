// The "Создать..." commands: the new document and the three templates, with their
// save-before-discard windows.
#include "tests/documents/document_program.h"

#include "editor/highlighting/highlight_scheme.h"

namespace {

// The two literals of the Body line have no comma between them and form one element. The list
// therefore has 12 lines, and the Body tag is the seventh.
const QStringList kHtml = {
    "<Html>",
    "<Head>",
    " <Title></Title>",
    " <Meta Http-equiv=\"Content-Type\" Content=\"text/html; Charset=windows-1251\">",
    " <Link Rel=\"StyleSheet\" Type=\"text/css\" Href=\"style.css\">",
    "</Head>",
    "<Body LeftMargin=\"5\" TopMargin=\"5\" RightMargin=\"5\" BottomMargin=\"5\" "
    "BgColor=\"#ffffff\">",
    "",
    "",
    "",
    "</Body>",
    "</Html>",
};
// The first seven HTML lines, up to and including the Body tag, followed by the PHP block and the
// closing tags. It is built from kHtml, so it must stay below it: constants in one file are
// initialised in the order they are written.
const QStringList kPhp =
    kHtml.mid(0, 7) + QStringList{"<?php", "", "", "", "?>", "</Body>", "</Html>"};
const QStringList kCss = {
    "Body {font-family: verdana,tahoma,arial; font-size: 9pt; color: #000000;}",
    "Td {font-family: verdana,tahoma,arial; font-size: 9pt; color: #000000;}",
    "A:Link {color: #550000; text-decoration: underline;}",
    "A:Visited {color: #550000; text-decoration: underline;}",
    "A:Active {color: #550000; text-decoration: none;}",
    "A:Hover {color: #550000; text-decoration: none;}",
};

// How the document stands when the command runs: unchanged, or edited with "Нет" given to the
// question about saving. The rows store it as int, the type of their column.
enum Start { Unmodified, ModifiedNo };

} // namespace

// The tests run a creating command in a full DocumentProgram and then look at the editor, the name
// panel, the document state and the question windows that were asked. Answers and file choices are
// queued on the prompter before the command runs, because the questions come up while it is
// running.
class NewDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void commandLeavesAnUntitledDocument_data() {
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("saveType"); // 0: the type the Save As dialog had before
        QTest::addColumn<QString>("savePath");
        const QString html = QStringLiteral("Безымянный.html");
        const QString css = QStringLiteral("Безымянный.css");
        const QString php = QStringLiteral("Безымянный.phtml");
        // The width is 7 pixels for each character of the name: "Безымянный.html" has 15
        // characters and gives 105, the ".phtml" name has 16 and gives 112, the ".css" name has 14
        // and gives 98.
        QTest::newRow("new document") << CommandId::NewDocument << int(Unmodified) << ""
                                      << QStringList{" "} << html << 105 << 0 << "";
        QTest::newRow("new document, \"Нет\"")
            << CommandId::NewDocument << int(ModifiedNo) << "TNew1" << QStringList{" "} << html
            << 105 << 0 << "";
        QTest::newRow("HTML") << CommandId::NewHtmlTemplate << int(Unmodified) << "" << kHtml
                              << html << 105 << 1 << "";
        QTest::newRow("HTML, \"Нет\"") << CommandId::NewHtmlTemplate << int(ModifiedNo) << "THTML11"
                                       << kHtml << html << 105 << 1 << "";
        QTest::newRow("PHP") << CommandId::NewPhpTemplate << int(Unmodified) << "" << kPhp << php
                             << 112 << 1 << "";
        QTest::newRow("PHP, \"Нет\"") << CommandId::NewPhpTemplate << int(ModifiedNo) << "TPHP1"
                                      << kPhp << php << 112 << 1 << "";
        // CSS is the one command whose Save As start depends on the path taken: type 1 with the
        // name "Style" from an unmodified document, but type 2 with no name after "Нет".
        QTest::newRow("CSS") << CommandId::NewCssTemplate << int(Unmodified) << "" << kCss << css
                             << 98 << 1 << "Style";
        QTest::newRow("CSS, \"Нет\"") << CommandId::NewCssTemplate << int(ModifiedNo) << "TCSS1"
                                      << kCss << css << 98 << 2 << "";
    }
    void commandLeavesAnUntitledDocument() {
        QFETCH(CommandId, command);
        QFETCH(int, start);
        QFETCH(QString, window);
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, saveType);
        QFETCH(QString, savePath);
        DocumentProgram p;
        // From an opened file whose Save As type was changed, with the caret further down.
        const QString file = p.writeDoc("opened.html", "one\r\ntwo\r\nthree\r\n");
        p.open(file);
        // Type 4 differs from the 1 and 2 expected of the templates. A template that sets the type
        // can thus be told from the plain new document, which leaves it alone.
        p.state().saveFileType = 4;
        p.editor().setCaretLine(2);
        if (start == ModifiedNo) {
            p.edit();
            // Answer 2 is "Нет": the edit is dropped and the command goes on.
            p.prompter.answer(window, 2);
        }
        // Both values are taken just before the command, which must change neither: an untitled
        // document has no path to remember or to put in the journal.
        const QString lastOpened = p.state().lastOpenedPath;
        const QByteArray journal = p.journalFile();
        p.run(command);

        QCOMPARE(p.prompter.asked, window.isEmpty() ? QStringList() : QStringList{window});
        QCOMPARE(p.lines(), lines);
        QCOMPARE(p.editor().caretLine(), 0);
        // A template starts from an empty editor; the blank is written as the editor text,
        // which keeps the caret's column as far as the line reaches.
        if (command != CommandId::NewDocument)
            QCOMPARE(p.editor().caretColumn(), 0);
        QCOMPARE(p.editor().selectionLength(), 0);
        // Undo must not lead back into the document that was replaced.
        QVERIFY(!p.editor().isUndoAvailable());
        QCOMPARE(p.panel0().text(), name);
        QCOMPARE(p.panel0().width(), width);
        QVERIFY(!p.state().documentModified);
        QVERIFY(p.state().documentPath.isEmpty());
        QVERIFY(p.state().openDialogPath.isEmpty());
        QCOMPARE(p.state().saveDialogPath, savePath);
        QCOMPARE(p.state().lastOpenedPath, lastOpened);
        QCOMPARE(p.journalFile(), journal);

        // Save goes to Save As, which starts with the row's name and type.
        p.cancelChooser();
        p.run(CommandId::Save);
        const Prompter::FileRequest& request = p.prompter.fileRequests.constLast();
        QCOMPARE(request.kind, Prompter::FileRequest::Kind::Save);
        QCOMPARE(request.startPath, savePath);
        // A row with 0 expects the 4 set before the command. Any other value is the type the
        // template chose.
        QCOMPARE(request.filterIndex, saveType == 0 ? 4 : saveType);
        // Neither the edit dropped by "Нет" nor the cancelled save may reach the file opened at
        // the start.
        QCOMPARE(p.readDoc("opened.html"), QByteArray("one\r\ntwo\r\nthree\r\n"));
    }

    void cancelKeepsEverything_data() {
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("new document") << CommandId::NewDocument << "TNew1";
        QTest::newRow("HTML") << CommandId::NewHtmlTemplate << "THTML11";
        QTest::newRow("PHP") << CommandId::NewPhpTemplate << "TPHP1";
        QTest::newRow("CSS") << CommandId::NewCssTemplate << "TCSS1";
    }
    void cancelKeepsEverything() {
        QFETCH(CommandId, command);
        QFETCH(QString, window);
        DocumentProgram p;
        p.open(p.writeDoc("kept.html", "kept\r\n"));
        p.edit(QStringLiteral("edited "));
        // A copy by value, so it still holds the old paths after the command has run.
        const DocumentState before = p.state();
        // Answer 0 is "Отмена", which must stop the command before it touches the text, the paths
        // or the panel.
        p.prompter.answer(window, 0);
        p.run(command);
        QCOMPARE(p.prompter.asked, QStringList{window});
        QCOMPARE(p.lines(), QStringList{"edited kept"});
        QVERIFY(p.state().documentModified);
        QCOMPARE(p.state().documentPath, before.documentPath);
        QCOMPARE(p.state().saveDialogPath, before.saveDialogPath);
        QCOMPARE(p.panel0().text(), QStringLiteral("kept.html"));
    }

    void windowsHaveTheirCaptions_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("TNew1") << "TNew1" << QStringLiteral("Новый документ");
        QTest::newRow("THTML11") << "THTML11" << QStringLiteral("Шаблон HTML документа");
        QTest::newRow("TPHP1") << "TPHP1" << QStringLiteral("Шаблон PHP документа");
        QTest::newRow("TCSS1") << "TCSS1" << QStringLiteral("Шаблон CSS стиля");
        QTest::newRow("TOpen1") << "TOpen1" << QStringLiteral("Открыть файл");
        QTest::newRow("TOpen2") << "TOpen2" << QStringLiteral("Открыть файл");
    }
    void windowsHaveTheirCaptions() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        DocumentProgram p;
        // The window is looked up by name without being shown, so the caption and size are those
        // it has before any question is asked.
        QWidget* w = p.main->windows().window(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), QSize(329, 80));
    }

    void newDocumentSavedIsOneBlankLine() {
        DocumentProgram p;
        p.edit(QStringLiteral("old text"));
        p.prompter.answer("TNew1", 2);
        p.run(CommandId::NewDocument);
        p.choose(p.doc("new.html"));
        p.run(CommandId::SaveAs);
        // The new document is one line holding a single space, not an empty text, so the saved
        // file is that space and a CR LF.
        QCOMPARE(p.readDoc("new.html"), QByteArray(" \r\n"));
    }

    void archiveCopyNamesAnUntitledCssDocument() {
        DocumentProgram p({"CopyFile=1"});
        p.documents().archive().setClock([] { return QDate(2024, 12, 20); });
        p.documents().archive().setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        p.edit(QStringLiteral("draft"));
        // At start-up the panel has no name, so the name used for the archive copy below cannot
        // come from the document being dropped.
        QCOMPARE(p.panel0().text(), QString());
        p.prompter.answer("TCSS1", 2);
        p.run(CommandId::NewCssTemplate);
        // The copy holds the old text but carries the name of the new document. It is made even
        // though the answer was "Нет", so the draft can still be found in the archive.
        QCOMPARE(p.folder.readFile(QStringLiteral("Archive/20.12.2024 - Безымянный.css.txt")),
                 QByteArray("draft\r\n"));
        QCOMPARE(p.panel0().text(), QStringLiteral("Безымянный.css"));
    }

    void templateKeepsTheSchemeAndItsMarks() {
        DocumentProgram p;
        HighlightScheme* scheme = p.editor().highlighter();
        QList<bool> marks;
        for (int k = 0; k < 6; ++k)
            marks.append(p.action(commandAfter(CommandId::SchemePlainText, k)).isChecked());
        p.run(CommandId::NewCssTemplate);
        // The pointers are compared, so the very same scheme object must stay attached, even
        // though the new text is CSS.
        QCOMPARE(p.editor().highlighter(), scheme);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(p.action(commandAfter(CommandId::SchemePlainText, k)).isChecked(), marks[k]);
    }
};

QTEST_MAIN(NewDocumentsTest)
#include "test_new_documents.moc"
