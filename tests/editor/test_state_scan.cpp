// Line states found beside a load: the same as colouring line by line, wherever the pieces are
// cut; a very long line ends the scan before it; the editor's lexer takes them after a load.
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/line_colourer.h"
#include "editor/highlighting/scheme_lexer.h"
#include "editor/highlighting/state_scan.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

HighlightSchemes& schemes() {
    static HighlightSchemes s;
    return s;
}

// End states line by line, lines ending at CR LF.
std::vector<std::uint8_t> expectedStates(const HighlightScheme& scheme, const QByteArray& text,
                                         bool underline) {
    std::vector<std::uint8_t> out;
    std::vector<StyleRun> runs;
    LineState state;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray body = line.endsWith('\r') ? line.chopped(1) : line;
        state = colourLine(scheme, QByteArrayView(body), state, underline, runs);
        out.push_back(state.pack());
    }
    return out;
}

QByteArray sampleText(int lines) {
    const char* kinds[] = {
        "<a href=\"http://x.ru/%1\">текст %1</a> 'quote",
        " still quoted' <!-- comment %1",
        "  inside -->  /* js %1 */ var a = \"%1\"; // rest",
        "select * from t where a = '%1' -- c",
        "",
        "\"open %1",
        "closed\" <b>%1</b> /* block",
        "*/ 'x' 12.5E3 1.2.3",
    };
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            text += "\r\n";
        text += QByteArray(kinds[i % 8]).replace("%1", QByteArray::number(i));
    }
    return text;
}

std::vector<std::uint8_t> scanInPieces(const HighlightScheme& scheme, bool underline,
                                       const QByteArray& text, const QList<int>& cuts) {
    StateScan scan(scheme, underline);
    int start = 0;
    for (int cut : cuts) {
        scan.feed(text.mid(start, cut - start));
        start = cut;
    }
    scan.feed(text.mid(start));
    return scan.finish();
}

} // namespace

class TestStateScan : public QObject {
    Q_OBJECT

private slots:
    void sameAsLineByLine_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("underline");
        for (int s = 0; s < HighlightSchemes::kCount; ++s)
            for (bool underline : {false, true})
                QTest::addRow("%s%s", qPrintable(schemes().at(s).name()),
                              underline ? ", underlining" : "")
                    << s << underline;
    }
    void sameAsLineByLine() {
        QFETCH(int, scheme);
        QFETCH(bool, underline);
        const HighlightScheme& s = schemes().at(scheme);
        const QByteArray text = sampleText(400);
        const std::vector<std::uint8_t> want = expectedStates(s, text, underline);
        QCOMPARE(scanInPieces(s, underline, text, {}), want);
        // Cuts anywhere, between CR and LF among them.
        const int crlf = int(text.indexOf("\r\n"));
        QCOMPARE(scanInPieces(s, underline, text, {crlf + 1, crlf + 2, crlf + 2}), want);
        QRandomGenerator random(scheme * 2 + int(underline));
        for (int round = 0; round < 20; ++round) {
            QList<int> cuts;
            for (int k = 0; k < 30; ++k)
                cuts.append(random.bounded(int(text.size())));
            std::sort(cuts.begin(), cuts.end());
            QCOMPARE(scanInPieces(s, underline, text, cuts), want);
        }
    }

    void endsAtTheLastLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("nothing") << QByteArray() << 1;
        QTest::newRow("final break") << QByteArray("a\r\n") << 2;
        QTest::newRow("no final break") << QByteArray("a\r\n'b") << 2;
    }
    void endsAtTheLastLine() {
        QFETCH(QByteArray, text);
        QFETCH(int, lines);
        const HighlightScheme& html = schemes().scheme(SchemeId::Html);
        const std::vector<std::uint8_t> got = scanInPieces(html, false, text, {});
        QCOMPARE(int(got.size()), lines);
        QCOMPARE(got, expectedStates(html, text, false));
    }

    // A line of more than a megabyte would be held whole: the states stop before it.
    void veryLongLineEndsTheScan() {
        const HighlightScheme& html = schemes().scheme(SchemeId::Html);
        const QByteArray head = sampleText(10) + "\r\n";
        const QByteArray text = head + QByteArray(3 << 20, 'x') + "\r\nshort";
        QList<int> cuts;
        for (int at = 0; at < text.size(); at += 1 << 18)
            cuts.append(at);
        const std::vector<std::uint8_t> got = scanInPieces(html, false, text, cuts);
        std::vector<std::uint8_t> want = expectedStates(html, head, false);
        want.pop_back(); // the empty line after head's last break is the long line
        QCOMPARE(got, want);
    }

    // A scan given up half way (the load failed) stops its worker.
    void destroyedWhileFed() {
        const QByteArray text = sampleText(20000);
        StateScan scan(schemes().scheme(SchemeId::Js), true);
        scan.feed(text);
        scan.feed(text);
    }

    // After a load the editor's lexer holds every line's state: a jump needs no scan.
    void editorLexerTakesTheStates() {
        CodeEditor editor;
        editor.setHighlighter(&schemes().scheme(SchemeId::Html));
        const QByteArray text = sampleText(3000) + "\r\n";
        const QString decoded = QString::fromUtf8(text);
        QVERIFY(editor.loadPieces(text.size(), [&, done = false](QString& piece) mutable {
            piece = done ? QString() : decoded;
            done = true;
            return CodeEditor::Piece::Last;
        }));
        auto* lexer = qobject_cast<SchemeLexer*>(editor.lexer());
        QVERIFY(lexer);
        QCOMPARE(lexer->scannedLines(), editor.lineCount());
        QCOMPARE(editor.lineCount(), 3000);
        const std::vector<std::uint8_t> want =
            expectedStates(schemes().scheme(SchemeId::Html), text.chopped(2), false);
        // The far jump colours the last lines from those states, as colouring from the top would.
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        for (int line = 0; line < 3000; ++line)
            QCOMPARE(lexer->lineEndState(line).pack(), want[std::size_t(line)]);
    }
};

QTEST_MAIN(TestStateScan)
#include "test_state_scan.moc"
