// SchemeLexer in a real editor: styles equal the line colouring, only what is asked for is
// coloured, and after edits the restyling stops where the line states agree again.
#include "editor/code_editor.h"
#include "editor/editor_font.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/line_colourer.h"
#include "editor/highlighting/scheme_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QRandomGenerator>
#include <QTest>

namespace {

using Sci = QsciScintillaBase;

// The styles the whole text should have: each line coloured from the state the line before
// ended in, its break in lineBreakStyle.
QByteArray expectedStyles(const HighlightScheme& scheme, const QByteArray& text, bool underline) {
    QByteArray out;
    std::vector<StyleRun> runs;
    LineState state;
    qsizetype p = 0;
    while (p <= text.size()) {
        qsizetype n = p;
        while (n < text.size() && text[n] != '\r' && text[n] != '\n')
            ++n;
        qsizetype eol = 0;
        if (n < text.size())
            eol = (text[n] == '\r' && n + 1 < text.size() && text[n + 1] == '\n') ? 2 : 1;
        state =
            colourLine(scheme, QByteArrayView(text.constData() + p, n - p), state, underline, runs);
        for (const StyleRun& r : runs)
            out += QByteArray(
                r.length, char(r.style == HighlightStyle::Url ? SchemeLexer::kUrlStyle : r.style));
        out += QByteArray(eol, char(lineBreakStyle(state)));
        if (n == text.size())
            break;
        p = n + eol;
    }
    return out;
}

QByteArray styles(const QsciScintilla& e, long from, long to) {
    // Characters and styles interleaved, in one call (large texts are compared too).
    if (to <= from)
        return QByteArray();
    QByteArray both(2 * (to - from) + 2, '\0');
    e.SendScintilla(Sci::SCI_GETSTYLEDTEXT, from, to, both.data());
    QByteArray out(to - from, Qt::Uninitialized);
    for (qsizetype p = 0; p < out.size(); ++p)
        out[p] = both[2 * p + 1];
    return out;
}

long endStyled(const QsciScintilla& e) {
    return e.SendScintilla(Sci::SCI_GETENDSTYLED);
}

long lineStart(const QsciScintilla& e, int line) {
    return e.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
}

// Asks for styling as the editor does when it shows text up to `pos`.
void styleTo(QsciScintilla& e, long pos) {
    e.SendScintilla(Sci::SCI_COLOURISE, endStyled(e), pos);
}

void styleAll(QsciScintilla& e) {
    styleTo(e, -1);
}

QByteArray textBytes(const QsciScintilla& e) {
    return e.text().toUtf8();
}

// A utf-8 editor with a SchemeLexer, not shown (styling happens only when asked).
struct Fixture {
    explicit Fixture(const HighlightScheme* scheme, bool underline = false) {
        editor.setUtf8(true);
        lexer = new SchemeLexer(&editor);
        lexer->setScheme(scheme);
        lexer->setUnderlineLinks(underline);
        lexer->attach(editor);
    }
    QsciScintilla editor;
    SchemeLexer* lexer;
};

template <typename Editor> struct EditorFixture {
    EditorFixture(const HighlightScheme* scheme, bool underline) {
        editor.setUtf8(true);
        lexer = new SchemeLexer(&editor);
        lexer->setScheme(scheme);
        lexer->setUnderlineLinks(underline);
        lexer->attach(editor);
    }
    Editor editor;
    SchemeLexer* lexer;
};

QString repeatLines(const QString& line, int count) {
    QString s;
    for (int i = 0; i < count; ++i)
        s += line + QStringLiteral("\r\n");
    return s;
}

} // namespace

class TestHighlightLexer : public QObject {
    Q_OBJECT

private slots:
    void stylesEqualLineColouring_data();
    void stylesEqualLineColouring();
    void colouresOnlyWhatIsShown();
    void openingAndClosingBlockComment();
    void editKeepingTheStateStopsEarly();
    void editsPullingCrLfApart();
    void randomEditsStayCorrect();
    void randomEditsInTheCodeEditor();
    void colourChangesReachTheEditor();
    void fontsFollowTheEditor();
    void codeEditorSetHighlighter();
    void longLinesLookTheSame();
    void longLineEditsStayCorrect();
    void farJumpColoursTheShownLinesFirst_data();
    void farJumpColoursTheShownLinesFirst();
};

HighlightSchemes& schemes() {
    static HighlightSchemes s;
    return s;
}

void TestHighlightLexer::stylesEqualLineColouring_data() {
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("text");
    const QString html = QStringLiteral(
        "<Html>\r\n<Body BgColor=\"#ffffff\">\r\n<!-- Привет,\n мир -->\r<a href=\"http://x.ru\">"
        "ссылка</a> // x\r\n<Table Width=100.5.1>\r\n'open\r\nstill'\r\n");
    QTest::newRow("HTML, mixed line breaks") << int(SchemeId::Html) << false << html;
    QTest::newRow("HTML, underlining") << int(SchemeId::Html) << true << html;
    QTest::newRow("JS") << int(SchemeId::Js) << false
                        << QStringLiteral("function f(x)\r\n{if (x) return 'a\r\nb';}\r\n");
    QTest::newRow("SQL") << int(SchemeId::Sql) << false
                         << QStringLiteral("CREATE table t (\r\nenable enum('0', '1')\r\n{x\r\n}");
}

void TestHighlightLexer::stylesEqualLineColouring() {
    QFETCH(int, scheme);
    QFETCH(bool, underline);
    QFETCH(QString, text);
    const HighlightScheme& s = schemes().at(scheme);
    Fixture f(&s, underline);
    f.editor.setText(text);
    styleAll(f.editor);
    const QByteArray bytes = textBytes(f.editor);
    QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(s, bytes, underline));
}

void TestHighlightLexer::colouresOnlyWhatIsShown() {
    Fixture f(&schemes().scheme(SchemeId::Html));
    f.editor.resize(400, 300);
    f.editor.setText(repeatLines(QStringLiteral("<table><tr><td>x</td></tr></table>"), 20000));
    QCOMPARE(f.lexer->linesColoured(), 0);
    f.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.editor));
    QTRY_VERIFY(f.lexer->linesColoured() > 0);
    QCoreApplication::processEvents();
    QVERIFY2(f.lexer->linesColoured() < 100, qPrintable(QString::number(f.lexer->linesColoured())));
    QCOMPARE(f.editor.SendScintilla(Sci::SCI_GETSTYLEAT, 1), long(HighlightStyle::element(1)));
    // Jumping to the end colours the lines before it too, once.
    f.editor.SendScintilla(Sci::SCI_DOCUMENTEND);
    QTRY_COMPARE(endStyled(f.editor), f.editor.SendScintilla(Sci::SCI_GETLENGTH));
    QCOMPARE(f.lexer->linesColoured(), 20001);
}

void TestHighlightLexer::openingAndClosingBlockComment() {
    const HighlightScheme& html = schemes().scheme(SchemeId::Html);
    Fixture f(&html);
    f.editor.setText(repeatLines(QStringLiteral("<b>x</b>"), 100));
    styleAll(f.editor);
    const QByteArray before = styles(f.editor, 0, textBytes(f.editor).size());

    // Opening a comment on line 10: the lines asked for next are comment, the rest of the text
    // waits until it is asked for.
    f.editor.SendScintilla(Sci::SCI_INSERTTEXT, lineStart(f.editor, 10), "<!--");
    styleTo(f.editor, lineStart(f.editor, 20));
    QCOMPARE(f.lexer->lineEndState(19), LineState::blockComment());
    QVERIFY(endStyled(f.editor) <= lineStart(f.editor, 21));
    QCOMPARE(styles(f.editor, lineStart(f.editor, 15), lineStart(f.editor, 16)),
             QByteArray(10, char(HighlightStyle::Comment)));
    styleAll(f.editor);
    QCOMPARE(f.lexer->lineEndState(99), LineState::blockComment());
    QByteArray bytes = textBytes(f.editor);
    QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(html, bytes, false));

    // Closing it on line 50 gives the lines after it back their own styles.
    f.editor.SendScintilla(Sci::SCI_INSERTTEXT, lineStart(f.editor, 50), "-->");
    styleAll(f.editor);
    bytes = textBytes(f.editor);
    QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(html, bytes, false));
    QCOMPARE(styles(f.editor, lineStart(f.editor, 51), bytes.size()),
             before.mid(lineStart(f.editor, 51) - 7));

    // Removing the opening marker restores every line.
    f.editor.SendScintilla(Sci::SCI_DELETERANGE, lineStart(f.editor, 10), 4);
    styleAll(f.editor);
    bytes = textBytes(f.editor);
    QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(html, bytes, false));
    QCOMPARE(f.lexer->lineEndState(30), LineState::normal());
}

void TestHighlightLexer::editKeepingTheStateStopsEarly() {
    const HighlightScheme& html = schemes().scheme(SchemeId::Html);
    Fixture f(&html);
    f.editor.setText(repeatLines(QStringLiteral("<td>'a'</td> <!-- x --> text"), 5000));
    styleAll(f.editor);
    QCOMPARE(endStyled(f.editor), long(textBytes(f.editor).size()));

    // Typing in line 10, then a line break there, then erasing it: each time only the edited
    // lines are coloured again, and the whole text counts as styled.
    const struct {
        const char* what;
        int line;
        const char* insert;
        int erase;
    } edits[] = {{"type a word", 10, "table ", 0},
                 {"split the line", 10, "\r\n", 0},
                 {"join it again", 10, nullptr, 2},
                 {"type at the end", 4999, "x", 0}};
    for (const auto& e : edits) {
        const std::int64_t before = f.lexer->linesColoured();
        const long at = lineStart(f.editor, e.line) + 3;
        if (e.insert)
            f.editor.SendScintilla(Sci::SCI_INSERTTEXT, at, e.insert);
        else
            f.editor.SendScintilla(Sci::SCI_DELETERANGE, at, e.erase);
        styleTo(f.editor, lineStart(f.editor, e.line + 30));
        QVERIFY2(f.lexer->linesColoured() - before <= 2, e.what);
        const QByteArray bytes = textBytes(f.editor);
        QCOMPARE(endStyled(f.editor), long(bytes.size()));
        QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(html, bytes, false));
    }
}

void TestHighlightLexer::editsPullingCrLfApart() {
    // Erasing "\n'b\r" joins the first line's CR with a later LF (the quote that ran on is
    // gone); typing between them then leaves that line above where Scintilla asks from.
    const HighlightScheme& js = schemes().scheme(SchemeId::Js);
    Fixture f(&js);
    f.editor.setText(QStringLiteral("a\r\n'b\r\nc\r\n"));
    styleAll(f.editor);
    QCOMPARE(f.lexer->lineEndState(1), LineState::quote(1));
    f.editor.SendScintilla(Sci::SCI_DELETERANGE, 2, 4);
    f.editor.SendScintilla(Sci::SCI_INSERTTEXT, 2, " ");
    QCOMPARE(f.editor.text(), QStringLiteral("a\r \nc\r\n"));
    styleAll(f.editor);
    const QByteArray bytes = textBytes(f.editor);
    QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(js, bytes, false));
    QCOMPARE(f.lexer->lineEndState(0), LineState::normal());
}

template <typename Editor> void randomEdits(int steps) {
    // A few edits at a time anywhere (line breaks split and joined, CR LF pulled apart), then
    // partial styling (as scrolling asks) or none or all: the lines Scintilla counts as styled
    // must equal the colouring from scratch.
    const char* pieces[] = {"<!--", "-->", "'",   "\"", "//", "table",    " ", "\r\n",     "\n",
                            "\r",   "x",   "1.2", "{",  "}",  "http://a", ",", "\r\n\r\n", "td"};
    for (int scheme = 0; scheme < HighlightSchemes::kCount; ++scheme) {
        for (bool underline : {false, true}) {
            const HighlightScheme& s = schemes().at(scheme);
            EditorFixture<Editor> f(&s, underline);
            QRandomGenerator rng(1234 + scheme * 2 + underline);
            QString start;
            for (int i = 0; i < 150; ++i)
                start += QLatin1String(pieces[rng.bounded(int(std::size(pieces)))]);
            f.editor.setText(start);
            styleAll(f.editor);
            for (int step = 0; step < steps; ++step) {
                for (int edits = 1 + rng.bounded(3); edits > 0; --edits) {
                    const long length = f.editor.SendScintilla(Sci::SCI_GETLENGTH);
                    const long at = rng.bounded(int(length + 1));
                    // About as much erased as typed, so that the text keeps its size.
                    if (rng.bounded(3) == 0 && length > 0) {
                        const long n = std::min<long>(1 + rng.bounded(8), length - at);
                        f.editor.SendScintilla(Sci::SCI_DELETERANGE, at, n);
                    } else {
                        f.editor.SendScintilla(Sci::SCI_INSERTTEXT, at,
                                               pieces[rng.bounded(int(std::size(pieces)))]);
                    }
                }
                const int lines = int(f.editor.SendScintilla(Sci::SCI_GETLINECOUNT));
                const int how = rng.bounded(6);
                if (how == 0)
                    styleAll(f.editor);
                else if (how < 4)
                    styleTo(f.editor, lineStart(f.editor, rng.bounded(lines + 1)));
                const QByteArray bytes = textBytes(f.editor);
                // Scintilla restyles from the start of the line holding its styled end.
                const long styled = lineStart(
                    f.editor,
                    int(f.editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, endStyled(f.editor))));
                const QByteArray want = expectedStyles(s, bytes, underline).left(styled);
                if (styles(f.editor, 0, styled) != want)
                    QFAIL(qPrintable(QStringLiteral("%1, underline %2, step %3")
                                         .arg(s.name())
                                         .arg(underline)
                                         .arg(step)));
            }
            styleAll(f.editor);
            const QByteArray bytes = textBytes(f.editor);
            QCOMPARE(styles(f.editor, 0, bytes.size()), expectedStyles(s, bytes, underline));
        }
    }
}

void TestHighlightLexer::randomEditsStayCorrect() {
    randomEdits<QsciScintilla>(1500);
}

// The same in the program's editor, which reports edits itself.
void TestHighlightLexer::randomEditsInTheCodeEditor() {
    randomEdits<CodeEditor>(400);
}

void TestHighlightLexer::colourChangesReachTheEditor() {
    HighlightSchemes own;
    HighlightScheme& js = own.scheme(SchemeId::Js);
    Fixture a(&js), b(&js);
    const auto fore = [](const QsciScintilla& e, int style) {
        return e.SendScintilla(Sci::SCI_STYLEGETFORE, style);
    };
    QCOMPARE(fore(a.editor, HighlightStyle::element(1)), 0L);
    js.setElementColour(1, QColor(0x11, 0x22, 0x33));
    // Scintilla colours are red + 256 * green + 65536 * blue; both editors follow at once.
    QCOMPARE(fore(a.editor, HighlightStyle::element(1)), 0x332211L);
    QCOMPARE(fore(b.editor, HighlightStyle::element(1)), 0x332211L);
    QCOMPARE(fore(a.editor, HighlightStyle::Comment), 0x696969L);
    QCOMPARE(fore(a.editor, HighlightStyle::Number), 0x800000L);
    // QScintilla passes Qt's font weight as a negative number.
    const auto bold = [](const QsciScintilla& e, int style) {
        return std::abs(e.SendScintilla(Sci::SCI_STYLEGETWEIGHT, style)) >= QFont::DemiBold;
    };
    QVERIFY(bold(a.editor, HighlightStyle::Number));
    QVERIFY(bold(a.editor, HighlightStyle::element(0)));
    QVERIFY(!bold(a.editor, HighlightStyle::element(1)));
    QVERIFY(a.editor.SendScintilla(Sci::SCI_STYLEGETITALIC, HighlightStyle::Comment));
    QCOMPARE(a.editor.SendScintilla(Sci::SCI_STYLEGETBACK, HighlightStyle::element(2)), 0xFFFFFFL);
    // Addresses: blue, underlined, on white.
    QCOMPARE(fore(a.editor, SchemeLexer::kUrlStyle), 0xFF0000L);
    QVERIFY(a.editor.SendScintilla(Sci::SCI_STYLEGETUNDERLINE, SchemeLexer::kUrlStyle));
}

void TestHighlightLexer::fontsFollowTheEditor() {
    Fixture f(&schemes().scheme(SchemeId::Html));
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13); // as the main editor sets it: no point size
    f.lexer->setBaseLook(font, QColor(0, 0, 0x80), Qt::white);
    for (int style : {int(HighlightStyle::Plain), int(HighlightStyle::Comment),
                      HighlightStyle::element(5), SchemeLexer::kUrlStyle}) {
        char name[64] = {};
        f.editor.SendScintilla(Sci::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                               static_cast<void*>(name));
        QCOMPARE(QString::fromLatin1(name), QStringLiteral("Courier New"));
        QVERIFY(f.editor.SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, style) > 0);
    }
    // Unhighlighted text takes the editor's colour (navy in the options dialog's samples).
    QCOMPARE(f.editor.SendScintilla(Sci::SCI_STYLEGETFORE, HighlightStyle::Plain), 0x800000L);
}

void TestHighlightLexer::codeEditorSetHighlighter() {
    CodeEditor editor;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    editor.setFont(font);
    editor.setText(QStringLiteral("<b>x</b> http://a.ru\r\n") + repeatLines("<br>", 10000));
    editor.setHighlighter(nullptr);
    QCOMPARE(editor.lexer(), nullptr); // never highlighted: no lexer at all

    HighlightScheme& html = schemes().scheme(SchemeId::Html);
    editor.setHighlighter(&html);
    QCOMPARE(editor.highlighter(), &html);
    auto* lexer = qobject_cast<SchemeLexer*>(editor.lexer());
    QVERIFY(lexer);
    QCOMPARE(lexer->linesColoured(), 0); // installing it colours nothing by itself
    styleAll(editor);
    QCOMPARE(editor.SendScintilla(Sci::SCI_GETSTYLEAT, 1), long(HighlightStyle::element(0)));
    QCOMPARE(editor.SendScintilla(Sci::SCI_GETSTYLEAT, 9), long(HighlightStyle::element(0)));

    editor.setUnderlineLinks(true);
    styleAll(editor);
    QCOMPARE(editor.SendScintilla(Sci::SCI_GETSTYLEAT, 9), long(SchemeLexer::kUrlStyle));

    editor.setHighlighter(nullptr);
    QCOMPARE(editor.highlighter(), nullptr);
    styleAll(editor);
    const QByteArray bytes = textBytes(editor);
    QCOMPARE(styles(editor, 0, bytes.size()), QByteArray(bytes.size(), char(0)));
    QCOMPARE(editor.SendScintilla(Sci::SCI_STYLEGETFORE, 0), 0L);
    char name[64] = {};
    editor.SendScintilla(Sci::SCI_STYLEGETFONT, 0UL, static_cast<void*>(name));
    // The family asked for, or a fixed-pitch one in its place.
    QCOMPARE(QString::fromUtf8(name), editor_font::fixedPitchFamily(QStringLiteral("Courier New")));
    QVERIFY(editor_font::isFixedPitch(QFont(QString::fromUtf8(name))));
}

// A line of hundreds of kilobytes (a minified page) has its long runs cut into words of twin
// styles: every position still shows its colouring's style, and each twin looks the same.
void TestHighlightLexer::longLinesLookTheSame() {
    HighlightScheme& html = schemes().scheme(SchemeId::Html);
    Fixture f(&html);
    QString line;
    for (int i = 0; line.size() < 100000; ++i)
        line += QStringLiteral("<!-- комментарий номер %1 очень длинный --> 'в кавычках %1 тоже "
                               "длинно' text%1 ")
                    .arg(i);
    f.editor.setText(line + QStringLiteral("\r\nshort 'line'"));
    styleAll(f.editor);
    const QByteArray bytes = textBytes(f.editor);
    const QByteArray want = expectedStyles(html, bytes, false);
    QByteArray got = styles(f.editor, 0, bytes.size());
    int twins = 0;
    for (char& c : got) {
        const int style = static_cast<unsigned char>(c);
        if (style >= SchemeLexer::kTwinStyles &&
            style < SchemeLexer::kTwinStyles + HighlightStyle::Count) {
            c = char(style - SchemeLexer::kTwinStyles);
            ++twins;
        }
    }
    QCOMPARE(got, want);
    QVERIFY(twins > 0);
    for (int s = 0; s < HighlightStyle::Count; ++s) {
        const int twin = s + SchemeLexer::kTwinStyles;
        for (unsigned int message :
             {Sci::SCI_STYLEGETFORE, Sci::SCI_STYLEGETBACK, Sci::SCI_STYLEGETBOLD,
              Sci::SCI_STYLEGETITALIC, Sci::SCI_STYLEGETSIZE, Sci::SCI_STYLEGETUNDERLINE})
            QCOMPARE(f.editor.SendScintilla(message, twin), f.editor.SendScintilla(message, s));
    }
}

// Edits in a line of a hundred kilobytes and more are recoloured from a point shortly before
// them to where the colouring agrees again: the styles equal the colouring from scratch after
// every step (twin styles counted as their originals), quotes and comments opened and closed
// far from where they reach included.
void TestHighlightLexer::longLineEditsStayCorrect() {
    const char* pieces[] = {"<!--", "-->", "'", "\"",  "//",  "table", " ",  "x",
                            "1.2",  "{",   "}", "/* ", " */", ",",     "td", "http://a.ru "};
    const auto untwinned = [](QByteArray styles) {
        for (char& c : styles) {
            const int style = static_cast<unsigned char>(c);
            if (style >= SchemeLexer::kTwinStyles &&
                style < SchemeLexer::kTwinStyles + HighlightStyle::Count)
                c = char(style - SchemeLexer::kTwinStyles);
        }
        return styles;
    };
    for (int scheme = 0; scheme < HighlightSchemes::kCount; ++scheme) {
        for (bool underline : {false, true}) {
            const HighlightScheme& s = schemes().at(scheme);
            EditorFixture<CodeEditor> f(&s, underline);
            QRandomGenerator rng(99 + scheme * 2 + underline);
            QString line;
            // Markers far apart: an edit can change the state for kilobytes.
            while (line.size() < 100000)
                line += (rng.bounded(400) == 0
                             ? QLatin1String(pieces[rng.bounded(int(std::size(pieces)))])
                             : QLatin1String()) +
                        QStringLiteral("слово%1 ").arg(rng.bounded(1000));
            f.editor.setText(QStringLiteral("short 'one'\r\n") + line +
                             QStringLiteral("\r\nafter"));
            styleAll(f.editor);
            const long first = lineStart(f.editor, 1);
            for (int step = 0; step < 80; ++step) {
                for (int edits = 1 + rng.bounded(3); edits > 0; --edits) {
                    // Within the long line, mostly near one place, as typing goes.
                    const long end = lineStart(f.editor, 2) - 2;
                    const long at = step % 10 == 0 ? first + rng.bounded(int(end - first))
                                                   : std::min(end, first + 50000 + step * 7);
                    if (rng.bounded(3) == 0 && end - at > 0) {
                        const long n = std::min<long>(1 + rng.bounded(6), end - at);
                        // Never inside a UTF-8 sequence.
                        const long from =
                            f.editor.SendScintilla(Sci::SCI_POSITIONRELATIVE, at + 1, -1L);
                        const long to =
                            f.editor.SendScintilla(Sci::SCI_POSITIONRELATIVE, from, long(n));
                        f.editor.SendScintilla(Sci::SCI_DELETERANGE, from, to - from);
                    } else {
                        const long where =
                            f.editor.SendScintilla(Sci::SCI_POSITIONRELATIVE, at + 1, -1L);
                        f.editor.SendScintilla(Sci::SCI_INSERTTEXT, where,
                                               pieces[rng.bounded(int(std::size(pieces)))]);
                    }
                }
                QCoreApplication::processEvents(); // the editor reports its edits
                styleAll(f.editor);
                const QByteArray bytes = textBytes(f.editor);
                if (untwinned(styles(f.editor, 0, bytes.size())) !=
                    expectedStyles(s, bytes, underline))
                    QFAIL(qPrintable(QStringLiteral("%1, underline %2, step %3")
                                         .arg(s.name())
                                         .arg(underline)
                                         .arg(step)));
            }
        }
    }
}

void TestHighlightLexer::farJumpColoursTheShownLinesFirst_data() {
    QTest::addColumn<bool>("editDuringIdle");
    QTest::newRow("left alone") << false;
    QTest::newRow("edited at the top while the rest is coloured") << true;
}

// A jump to the end of a large text: the page shown is coloured at once from the pre-scanned
// state (here inside a block comment that opened near the top and a quote that runs on), the
// lines before it follow in idle time, and in the end every style is what colouring from the
// top gives.
void TestHighlightLexer::farJumpColoursTheShownLinesFirst() {
    QFETCH(bool, editDuringIdle);
    HighlightScheme& html = schemes().scheme(SchemeId::Html);
    CodeEditor editor;
    editor.resize(600, 400);
    editor.setHighlighter(&html);
    editor.setEditorText(QStringLiteral("<p>top</p>\r\n<!-- opens\r\n") +
                         repeatLines(QStringLiteral("<td>'a'</td> text 12 \"quoted\""), 60000) +
                         QStringLiteral("--> 'runs on\r\n") +
                         repeatLines(QStringLiteral("<b>x</b> 3.5 table"), 100));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* lexer = qobject_cast<SchemeLexer*>(editor.lexer());
    QVERIFY(lexer);
    const std::int64_t before = lexer->linesColoured();

    editor.SendScintilla(Sci::SCI_DOCUMENTEND);
    editor.viewport()->repaint();
    const QByteArray bytes = textBytes(editor);
    const QByteArray want = expectedStyles(html, bytes, false);
    const long length = long(bytes.size());
    QCOMPARE(endStyled(editor), length);
    QVERIFY(lexer->linesColoured() - before < 200); // the page shown, not the 60000 lines
    const int firstShown = int(editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    const long shownFrom = lineStart(editor, firstShown);
    QCOMPARE(styles(editor, shownFrom, length), want.mid(shownFrom));

    if (editDuringIdle) {
        QTest::qWait(1);
        editor.SendScintilla(Sci::SCI_INSERTTEXT, 3, "'");
        editor.viewport()->repaint();
    }
    const QByteArray now = textBytes(editor);
    const QByteArray wantNow = expectedStyles(html, now, false);
    QTRY_VERIFY_WITH_TIMEOUT(
        endStyled(editor) == long(now.size()) && styles(editor, 0, now.size()) == wantNow, 60000);
}

QTEST_MAIN(TestHighlightLexer)
#include "test_highlight_lexer.moc"
