/*
 * Checks that notes survive conversion between QTextDocument and RTF, and that the reader copes
 * with RTF from elsewhere, with broken input and with plain text. Two documents are compared
 * through describe, which turns each into a short text of paragraphs and runs, so that differences
 * in how Qt stores the same look don't count. Most of the tests are tables: a slot ending in _data
 * supplies rows, and the slot of the same name runs once for each row. Round trips go from
 * document to bytes and back, while the tables of foreign RTF state the expected description
 * directly.
 */
#include "scripts/rtf/notebook_file.h"
#include "scripts/rtf/rtf_reader.h"
#include "scripts/rtf/rtf_writer.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The visible character format as short tokens, whichever properties spell it (pixel sizes
// count as the points they show).
QString describeChars(const QTextCharFormat& f) {
    // The tokens come in a fixed order, from family and size through styles to colours, and
    // expected strings in the tables have to follow it.
    QStringList t;
    if (const QString family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
        !family.isEmpty())
        t << "f=" + family;
    // A size in points wins over one in pixels. At 96 pixels to the inch a pixel is 0.75 points,
    // so 20px in HTML counts as pt=15 and matches what is read back from RTF.
    double points = 0;
    if (f.hasProperty(QTextFormat::FontPointSize))
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (points > 0)
        t << "pt=" + QString::number(points);
    // Any weight above Medium counts as bold, so DemiBold and Bold look the same here.
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() > QFont::Medium)
        t << "b";
    if (f.fontItalic())
        t << "i";
    // Styles other than a single line add their enum number to the "u", which keeps a wave apart
    // from a plain underline.
    if (f.underlineStyle() == QTextCharFormat::SingleUnderline)
        t << "u";
    else if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        t << "u" + QString::number(f.underlineStyle());
    if (f.fontStrikeOut())
        t << "s";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        t << "sup";
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        t << "sub";
    for (const auto& [name, property] : {std::pair{"fg", QTextFormat::ForegroundBrush},
                                         std::pair{"bg", QTextFormat::BackgroundBrush}}) {
        const QBrush brush = f.brushProperty(property);
        // A property that is set to an empty brush counts as no colour, the same as one that isn't
        // set.
        if (f.hasProperty(property) && brush.style() != Qt::NoBrush)
            t << QString::fromLatin1(name) + "=" + brush.color().name();
    }
    return t.join(u' ');
}

QString run(const QString& text, const QString& chars) {
    return "[" + text + "]" + (chars.isEmpty() ? QString() : "{" + chars + "}");
}

// One line per paragraph: alignment, indents and spacing in twips, then the runs. Adjacent
// fragments that look the same are one run, however the document split them.
QString describe(const QTextDocument& doc) {
    QStringList lines;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const Qt::Alignment a = bf.alignment();
        // Anything not centred, justified or right-aligned is "l", so an explicit left and the
        // default can't be told apart.
        QString line = a & Qt::AlignHCenter   ? "c"
                       : a & Qt::AlignJustify ? "j"
                       : a & Qt::AlignRight   ? "r"
                                              : "l";
        // A pixel is 1/96 inch and a twip 1/1440, so one pixel is 15 twips: a margin of 48 pixels
        // shows as li=720. Zero values are left out, and rounding hides small fractions from the
        // conversion.
        for (const auto& [name, pixels] :
             {std::pair{"li", bf.leftMargin()}, std::pair{"ri", bf.rightMargin()},
              std::pair{"fi", bf.textIndent()}, std::pair{"sb", bf.topMargin()},
              std::pair{"sa", bf.bottomMargin()}})
            if (const int twips = qRound(pixels * 15); twips != 0)
                line += QStringLiteral(" %1=%2").arg(QString::fromLatin1(name)).arg(twips);
        line += ' ';
        QString text;
        QString chars;
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString c = describeChars(it.fragment().charFormat());
            // A run is written out when the next fragment looks different, so the last one is
            // still pending after the loop. `any` tells a paragraph without fragments from one
            // whose format is empty.
            if (any && c != chars) {
                line += run(text, chars);
                text.clear();
            }
            text += it.fragment().text();
            chars = c;
            any = true;
        }
        // An empty paragraph has no fragment to describe, so the format kept on the block itself
        // is shown, as in "[]{f=Calibri pt=11}".
        line += any ? run(text, chars) : run(QString(), describeChars(b.charFormat()));
        lines << line;
    }
    return lines.join(u'\n');
}

// The caller owns the returned document.
QTextDocument* fromHtml(const QString& html) {
    auto* doc = new QTextDocument;
    doc->setHtml(html);
    return doc;
}

// The outer group counts as well, so nested(n) is n + 1 groups deep. With n at the limit it must
// be refused, and with n one less it must be read.
QByteArray nested(int depth) {
    return "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "}";
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void specialCharactersRoundTrip();
    void writtenBytes_data();
    void writtenBytes();
    void writtenFormatting();
    void foreignFixtures_data();
    void foreignFixtures();
    void notRtf_data();
    void notRtf();
    void acceptedEdges_data();
    void acceptedEdges();
    void loadNotebook_data();
    void loadNotebook();
    void loadIsNotUndoable();
};

// Rich text as a paste from another program gives it: write, read, and the document looks the
// same; writing again gives the same bytes.
void TestRtf::roundTrip_data() {
    QTest::addColumn<QString>("html");
    QTest::newRow("empty") << "";
    QTest::newRow("plain") << "Hello, world";
    QTest::newRow("cyrillic") << "<p>Привет, мир!</p><p>Съешь же ещё этих мягких булок, ЁЖ</p>";
    QTest::newRow("mixed formatting")
        << "<p><b>жирный</b> <i>курсив</i> <u>подчёркнутый</u> <s>зачёркнутый</s> "
           "<b><i><u>всё</u></i></b> x<sup>2</sup> H<sub>2</sub>O "
           "<span style='text-decoration: underline; font-weight: normal'>u</span></p>";
    // 14.5pt needs the half points in which RTF gives sizes, and 20px has to come back as 15
    // points. The braces in the last font name are RTF syntax and must be escaped in the font
    // table.
    QTest::newRow("fonts and sizes")
        << "<p><span style='font-family:Courier New; font-size:10pt'>mono</span> "
           "<span style='font-family:Times New Roman; font-size:14.5pt'>serif</span> "
           "<span style='font-size:20px'>pixels</span> "
           "<font face='Шрифт {1}'>имя шрифта</font> back</p>";
    QTest::newRow("colours") << "<p><span style='color:#ff0000'>red</span> "
                                "<span style='background-color:#ffff00'>marked</span> "
                                "<span style='color:#0000ff; background-color:#00ff00'>both</span> "
                                "<span style='color:#ff0000'>red again</span></p>";
    QTest::newRow("alignment") << "<p align=center>c</p><p align=right>r</p><p align=justify>j</p>"
                                  "<p align=left>l</p><p>default</p>";
    // The negative text-indent checks that the sign survives: -10px is -150 twips.
    QTest::newRow("indents and spacing")
        << "<p style='margin-top:6px; margin-bottom:10px; margin-left:30px; margin-right:4px; "
           "text-indent:-10px'>indented</p><p>next</p>";
    // Characters that windows-1251 has, such as € and Ж, are mixed with others it lacks, such as ✓
    // and the emoji, so both forms of escape occur in one paragraph.
    QTest::newRow("outside 1251") << "<p>€ ✓ 😀 Ж ™ «» ≠ ﬁ</p>";
}

void TestRtf::roundTrip() {
    QFETCH(QString, html);
    std::unique_ptr<QTextDocument> doc(fromHtml(html));
    const QByteArray bytes = writeRtf(*doc);
    for (const char c : bytes)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, bytes.constData());
    QTextDocument back;
    QVERIFY(readRtf(bytes, back));
    QCOMPARE(describe(back), describe(*doc));
    // Writing what was read must give identical bytes, so repeated saving doesn't alter a note.
    QCOMPARE(writeRtf(back), bytes);
}

void TestRtf::specialCharactersRoundTrip() {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // The backslash and the braces are RTF syntax and have to be escaped to come back as text.
    cursor.insertText(QStringLiteral("a\\b{c}d\te"));
    cursor.insertText(QString(QChar::LineSeparator));
    cursor.insertText(QStringLiteral("f\u00A0g\u00ADh\u2011i"));
    cursor.insertBlock();
    cursor.insertBlock(); // an empty paragraph between two
    cursor.insertText(QStringLiteral("last"));
    QTextDocument back;
    QVERIFY(readRtf(writeRtf(doc), back));
    QCOMPARE(back.toPlainText(), doc.toPlainText());
    // In plain text a line separator and a paragraph break both become "\n". The count catches a
    // line break that was read back as a new paragraph.
    QCOMPARE(back.blockCount(), 3);
}

void TestRtf::writtenBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("euro is in 1251") << "€" << QByteArray("\\'88");
    QTest::newRow("check mark is not") << "✓" << QByteArray("\\u10003?");
    QTest::newRow("pair above 32767") << "😀" << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("cyrillic") << "Яя" << QByteArray("\\'df\\'ff");
    QTest::newRow("escaped") << "{\\}" << QByteArray("\\{\\\\\\}");
    // The space after \tab ends the control word and is not part of the text.
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
}

void TestRtf::writtenBytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument doc;
    doc.setPlainText(text);
    const QByteArray bytes = writeRtf(doc);
    QVERIFY2(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"), bytes.constData());
    QVERIFY2(bytes.contains(expected), bytes.constData());
    QVERIFY(bytes.endsWith('}'));
}

void TestRtf::writtenFormatting() {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(11);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("Ж"), f);
    const QByteArray bytes = writeRtf(doc);
    // RTF sizes are in half points, so 11 becomes \fs22. The colour table opens with an empty
    // entry 0, which makes red \cf1. Each part is looked for separately, so their order is free.
    for (const char* part :
         {"{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}", "{\\colortbl;\\red255\\green0\\blue0;}",
          "\\qc", "\\f0", "\\fs22", "\\b", "\\cf1", "\\'c6"})
        QVERIFY2(bytes.contains(part), part);
}

// RTF as other word processors write it.
void TestRtf::foreignFixtures_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The closing \par starts a second, empty paragraph that keeps the alignment, spacing and
    // font. The raw line breaks between the control words are not text.
    QTest::newRow("tables, code page and default font")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049{\\fonttbl{\\f0"
                      "\\fnil\\fcharset204 Calibri;}{\\f1\\fswiss\\fcharset204 Arial;}}\r\n"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                      "\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\b\\f0\\fs22\\'cf\\'f0\\'e8\\'e2"
                      "\\'e5\\'f2\\cf0\\b0 , \\cf2\\f1\\'ec\\'e8\\'f0\\cf0\\f0\\par\r\n}\r\n")
        << "c sa=200 [Привет]{f=Calibri pt=11 b fg=#ff0000}[, ]{f=Calibri pt=11}"
           "[мир]{f=Arial pt=11 fg=#0000ff}\n"
           "c sa=200 []{f=Calibri pt=11}";
    QTest::newRow("unicode with stand-ins")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard \\u1076?\\u1072?"
                      ", \\uc2\\u1085\\'3f\\'3f\\uc0\\u1077 !\\uc1 \\u-10179?\\u-8704?}")
        << "l [да, не!😀]{f=Helvetica}";
    QTest::newRow("stand-in count is scoped to the group")
        << QByteArray("{\\rtf1{\\uc2\\u1076 xy}\\u1072?}") << "l [да]";
    // The font's name must be put together without the nested \panose and \falt groups. Of the
    // field, the result "link" is shown and the instruction is dropped.
    QTest::newRow("nested groups and skipped destinations")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\froman\\fcharset204{\\*\\panose "
                      "02020603050405020304}Times New Roman{\\*\\falt Times};}}{\\stylesheet{\\s0 "
                      "Normal;}{\\s1 heading 1;}}{\\info{\\title Title}{\\author Someone}}"
                      "{\\*\\generator Writer 1.0;}\\pard\\plain {\\b Bold {\\i both} bold} plain "
                      "{\\*\\unknowndest hidden}{\\pict\\pngblip 89504e470d0a}{\\field{\\*\\fldinst"
                      " HYPERLINK \"x\"}{\\fldrslt link}} {\\f0 roman}}")
        << "l [Bold ]{b}[both]{b i}[ bold]{b}[ plain link ][roman]{f=Times New Roman}";
    QTest::newRow("pictures skipped, binary data stepped over")
        << QByteArray("{\\rtf1{\\*\\shppict{\\pict{\\*\\blipuid 123}abc}}{\\nonshppict{\\pict def}}"
                      "{\\pict\\bin4 {{}}}ok\\u1076\\bin2 {}!}")
        << "l [okд!]";
    QTest::newRow("escapes and special characters")
        << QByteArray("{\\rtf1 a\\\\b\\{c\\}d\\tab e\\line f\\~g\\emdash h\\'5c\\ldblquote "
                      "q\\rdblquote}")
        << "l [a\\b{c}d\te\u2028f\u00A0g\u2014h\\\u201Cq\u201D]";
    QTest::newRow("character formatting on and off")
        << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\b\\i"
                      "\\ul\\strike\\cf1\\highlight2\\fs40 all\\plain  none\\ul  u\\ulnone  x"
                      "\\uldb  db\\ul0  y\\cb2  bg\\cb0\\ulwave  w\\ulnone\\striked1  d}")
        << "l [all]{pt=20 b i u s fg=#ff0000 bg=#008000}[ none][ u]{u}[ x][ db]{u}[ y]"
           "[ bg]{bg=#008000}[ w]{u" +
               QString::number(QTextCharFormat::WaveUnderline) + "}[ d]{s}";
    // B is still centred because \par carries the properties on until \pard resets them. The \qj
    // after the last text leaves D right-aligned.
    QTest::newRow("paragraph properties last until pard")
        << QByteArray("{\\rtf1\\qc A\\par B\\par\\pard C\\par\\qr\\li720\\fi-360 D\\qj}")
        << "c [A]\nc [B]\nl [C]\nr li=720 fi=-360 [D]";
    // The declared page 1252 is disregarded: \'e0 is read as а, and the raw byte 0xE3 as г.
    QTest::newRow("other code pages read as 1251; literal 8-bit text")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\'e0\\'e1\\'e2 \\'41\xe3}") << "l [абв Aг]";
    // The last control word has a number too large for an int, and it must be skipped whole
    // without its digits showing up as text.
    QTest::newRow("unknown control words ignored")
        << QByteArray("{\\rtf1\\foo123 \\bar-5 text\\qux\\'2e\\zz99999999999999999 !}")
        << "l [text.!]";
    // The closing brace ends the font's name as a semicolon would. \f7 is not in the table and
    // clears the family instead of keeping Courier New.
    QTest::newRow("font entry without semicolon")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1 Courier New}}\\f1 mono\\f7 unknown font}")
        << "l [mono]{f=Courier New}[unknown font]";
}

void TestRtf::foreignFixtures() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(describe(doc), expected);
}

void TestRtf::notRtf_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Just some notes");
    QTest::newRow("text before the group") << QByteArray("x{\\rtf1 a}");
    QTest::newRow("space inside the opening") << QByteArray("{ \\rtf1 a}");
    QTest::newRow("truncated") << QByteArray("{\\rtf1 abc");
    QTest::newRow("ends inside the header") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}");
    // The last brace is an escaped character, so the group is still open when the bytes end.
    QTest::newRow("escaped closing brace") << QByteArray("{\\rtf1 abc\\}");
    // \bin1 takes the brace as its one byte of data, which again leaves the group open.
    QTest::newRow("binary data holds the brace") << QByteArray("{\\rtf1\\bin1 }");
    QTest::newRow("nested too deep") << nested(kRtfMaxGroupDepth);
}

// Not RTF: false, and the document is left as it was.
void TestRtf::notRtf() {
    QFETCH(QByteArray, bytes);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("keep me"));
    // Some rows, such as the truncated one, are well formed until their last byte, so text read up
    // to that point must not be left in the document.
    QVERIFY(!readRtf(bytes, doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("keep me"));
}

void TestRtf::acceptedEdges_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("whitespace before") << QByteArray("\r\n \t{\\rtf1 a}") << "a";
    // Reading ends at the brace that closes the first group, and the unbalanced braces behind it
    // don't matter.
    QTest::newRow("bytes after the group") << QByteArray("{\\rtf1 a}garbage}}{") << "a";
    QTest::newRow("deep, within the limit") << nested(kRtfMaxGroupDepth - 1) << "x";
    QTest::newRow("nothing but the header") << QByteArray("{\\rtf1}") << "";
}

void TestRtf::acceptedEdges() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTextDocument doc;
    QVERIFY(readRtf(bytes, doc));
    QCOMPARE(doc.toPlainText(), text);
}

void TestRtf::loadNotebook_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << "one\ntwo\n";
    // CR LF is one break, and a lone LF or CR is one each, so "d\r\re" has an empty line between d
    // and e.
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\re") << "a\nb\nc\nd\n\ne";
    QTest::newRow("windows-1251 text") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 \x88") << "Привет €";
    // Bytes that open like RTF but can't be read as such are shown as they stand, braces included,
    // so the user's text isn't lost.
    QTest::newRow("broken RTF is text") << QByteArray("{\\rtf1 abc\r\n") << "{\\rtf1 abc\n";
    QTest::newRow("RTF") << QByteArray("{\\rtf1 \\'cf\\'f0\\par\r\nx}") << "Пр\nx";
}

// Whatever was read, the notebook writes it as RTF that reads back as the same text.
void TestRtf::loadNotebook() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTextDocument doc;
    ::loadNotebook(bytes, doc);
    QCOMPARE(doc.toPlainText(), text);
    QTextDocument back;
    // In the broken RTF row the document holds literal braces and a backslash, so the writer has
    // to escape them for this reading to succeed.
    QVERIFY(readRtf(writeRtf(doc), back));
    QCOMPARE(back.toPlainText(), text);
}

void TestRtf::loadIsNotUndoable() {
    // The RTF and the plain text input are both tried, since each must leave the undo history in
    // the same state.
    for (const QByteArray& bytes : {QByteArray("{\\rtf1 new}"), QByteArray("new")}) {
        QTextDocument doc;
        QTextCursor(&doc).insertText(QStringLiteral("typed"));
        // Makes sure there is a history to clear. Without one, the check after loading would pass
        // whatever loadNotebook did.
        QVERIFY(doc.isUndoAvailable());
        ::loadNotebook(bytes, doc);
        QCOMPARE(doc.toPlainText(), QStringLiteral("new"));
        QVERIFY(!doc.isUndoAvailable());
        QVERIFY(!doc.isModified());
        // Turning undo off is a usual way to clear the history, and it must be on again afterwards
        // or the user's own edits couldn't be undone.
        QVERIFY(doc.isUndoRedoEnabled());
    }
}

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
