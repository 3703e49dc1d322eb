// Printing (Action7) to a PDF file, read back with poppler's pdftotext and pdftoppm.
#include "tests/documents/document_program.h"

#include "documents/text_printer.h"

#include <QImage>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// pdftotext's text of each page (it ends every page with a form feed).
QList<QStringList> pdfPages(const QString& pdf) {
    QProcess tool;
    // The "-" as output name sends the text to standard output, so no second file is needed. With
    // -layout a printed line stays one line of output, which the line-by-line comparison relies
    // on.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // A timeout, a tool that did not start and a non-zero exit all give an empty list, so the
    // caller's page count fails instead of the test hanging.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    // The form feed after the last page makes one piece too many: "A\fB\f" splits into "A", "B"
    // and "", and the empty tail is dropped below.
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines = page.split(QLatin1Char('\n'));
        // Blank lines go from the end of a page alone. One in the middle stays, because the test
        // counts an empty text line as a printed line.
        while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
            lines.removeLast();
        // Trimming takes off the indent that -layout makes out of the page margin, so lines
        // compare directly with the editor's text.
        for (QString& line : lines)
            line = line.trimmed();
        result.append(lines);
    }
    return result;
}

// Answers the printer dialog by printing to a PDF file; remembers the page layout used.
struct PdfPrinterAnswer {
    QString pdf;
    PrintLayout layout;
    void install(DocumentProgram& p) {
        // The handler holds this object's address and a reference to the program, so both must
        // stay in place until the print command has run.
        p.prompter.onWindow(QStringLiteral("PrinterSetupDialog1"), [this, &p](QDialog& dialog) {
            QPrinter* printer = qobject_cast<QPrintDialog*>(&dialog)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            // The layout is measured after the switch to PDF, since the output format can change
            // the printer's resolution and page size.
            layout = printLayout(p.editor(), *printer);
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here stops the whole class before its first test, so a missing tool gives one
    // clear message and not a row of wrong page counts.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils, tools/deps.sh) is needed to read the printout");
    }

    void printsEveryLineOnceAndCutsLongLines() {
        DocumentProgram p;
        QStringList lines;
        // The number is padded to three digits, which makes the lines distinct and equally long.
        // The tags show that text is printed literally and not read as rich text.
        for (int i = 1; i <= 130; ++i)
            lines.append(QStringLiteral("строка %1 <b>line</b>").arg(i, 3, 10, QLatin1Char('0')));
        // This line has 4 + 400 + 4 = 408 characters, and the TAIL mark at its end tells a cut
        // line from a wrapped one.
        lines[4] = QStringLiteral("LONG") + QString(400, QLatin1Char('x')) + QStringLiteral("TAIL");
        lines[9] = QString(); // an empty line is a printed line too
        p.editor().setEditorText(lines.join(QStringLiteral("\r\n")));
        const QString before = p.editor().editorText();
        const DocumentState state = p.state();

        QTemporaryDir out;
        PdfPrinterAnswer answer{out.filePath(QStringLiteral("print.pdf")), {}};
        answer.install(p);
        p.run(CommandId::Print);
        QCOMPARE(p.prompter.asked, QStringList{"PrinterSetupDialog1"});

        const PrintLayout& layout = answer.layout;
        QCOMPARE(layout.pitch, layout.fontHeight + 2);
        const int perPage = layout.linesPerPage();
        // More than 10 lines a page keeps the empty tenth line off the bottom of a page, where
        // pdfPages() would drop it. Fewer than 130 makes sure there is a page break to test.
        QVERIFY2(perPage > 10 && perPage < 130, qPrintable(QString::number(perPage)));
        const QList<QStringList> pages = pdfPages(answer.pdf);
        // The division rounds up: with 60 lines a page, (130 + 59) / 60 gives 3 pages.
        QCOMPARE(pages.size(), (130 + perPage - 1) / perPage);
        QStringList printed;
        for (int i = 0; i < pages.size(); ++i) {
            if (i + 1 < pages.size())
                QCOMPARE(pages[i].size(), perPage);
            printed += pages[i];
        }
        QCOMPARE(printed.size(), 130);
        for (int i = 0; i < 130; ++i) {
            if (i == 4)
                continue;
            QCOMPARE(printed[i], lines[i]);
        }
        // Cut at the right edge, not wrapped: the next printed line is the next text line.
        QVERIFY(printed[4].startsWith(QStringLiteral("LONGxxxx")));
        QVERIFY(!printed[4].contains(QStringLiteral("TAIL")));
        QVERIFY(printed[4].size() < lines[4].size());

        // Printing changes nothing of the document.
        QCOMPARE(p.editor().editorText(), before);
        QCOMPARE(p.state().documentModified.isSet(), state.documentModified.isSet());
        QCOMPARE(p.panel0().text(), state.documentFileName);
    }

    void newPageWhenTheNextLineWouldPassTheBottom_data() {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("lines");
        // The last line may end exactly at the bottom: 3 lines need 2 * 12 + 10 = 34 px.
        QTest::newRow("exact fit") << 34 << 10 << 3;
        // The third line would end at pixel 34, one past the page, so it moves on and two remain.
        QTest::newRow("one pixel short") << 33 << 10 << 2;
        // A line that does not fit even alone still counts as one per page, since with 0 the
        // printing could not advance.
        QTest::newRow("taller than the page") << 8 << 10 << 1;
    }
    void newPageWhenTheNextLineWouldPassTheBottom() {
        QFETCH(int, pageHeight);
        QFETCH(int, fontHeight);
        QFETCH(int, lines);
        PrintLayout layout;
        layout.fontHeight = fontHeight;
        layout.pitch = fontHeight + 2;
        layout.pageHeight = pageHeight;
        QCOMPARE(layout.linesPerPage(), lines);
    }

    void cancelledPrinterDialogPrintsNothing() {
        DocumentProgram p;
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("none.pdf"));
        // The file name is set before the refusal, so a printout made in spite of it would leave a
        // file to find.
        p.prompter.onWindow(QStringLiteral("PrinterSetupDialog1"), [&](QDialog& dialog) {
            QPrinter* printer = qobject_cast<QPrintDialog*>(&dialog)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(QDialog::Rejected);
        });
        p.run(CommandId::Print);
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void eachCharacterInItsStyleColour() {
        CodeEditor editor;
        editor.setEditorText(QStringLiteral("RRRRRRRRRRRRRRRRRRRR\r\nBBBBBBBBBBBBBBBBBBBB"));
        using S = QsciScintillaBase;
        editor.SendScintilla(S::SCI_STYLESETFORE, 1UL, long(0x0000ff)); // BGR: red
        editor.SendScintilla(S::SCI_STYLESETFORE, 2UL, long(0xff0000)); // blue
        // The first style covers the bytes up to the start of the second line, that is the red
        // letters and their line break. The second SCI_SETSTYLING goes on from there.
        const long second = editor.SendScintilla(S::SCI_POSITIONFROMLINE, 1UL);
        editor.SendScintilla(S::SCI_STARTSTYLING, 0UL);
        editor.SendScintilla(S::SCI_SETSTYLING, static_cast<unsigned long>(second), 1L);
        editor.SendScintilla(S::SCI_SETSTYLING, 20UL, 2L);
        if (editor.SendScintilla(S::SCI_GETSTYLEAT, 0UL) != 1)
            QSKIP("the editor restyles its text itself");

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("colours.pdf"));
        {
            // The inner block destroys the writer, which finishes the PDF before pdftoppm reads
            // it.
            QPdfWriter writer(pdf);
            QVERIFY(printEditor(editor, writer));
        }
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))});
        QVERIFY(raster.waitForFinished(60000) && raster.exitCode() == 0);
        const QImage page(out.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        int redBottom = -1, blueTop = -1, red = 0, blue = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Pixels on the smoothed edge of a letter are mixed with white and miss these
                // limits, so mainly solid colour is counted.
                if (c.red() > 160 && c.green() < 90 && c.blue() < 90) {
                    ++red;
                    redBottom = y;
                } else if (c.blue() > 160 && c.red() < 90 && c.green() < 90) {
                    ++blue;
                    if (blueTop < 0)
                        blueTop = y;
                }
            }
        }
        // Without this check a page with no red would pass the next one, because redBottom would
        // still be -1.
        QVERIFY2(red > 50 && blue > 50, qPrintable(QStringLiteral("%1 %2").arg(red).arg(blue)));
        QVERIFY(redBottom < blueTop); // the red line above the blue one
    }
};

QTEST_MAIN(PrintTest)
#include "test_print.moc"
