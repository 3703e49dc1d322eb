// Colouring throughput of each scheme over a 10 MB HTML page with scripts, styles, comments,
// links, tables and Russian text (MB/s of text coloured):
// - Lines/<scheme>/<underline>: the line colouring over UTF-16 lines (as tests and tools use it);
// - Bytes/<scheme>/<underline>: the same over UTF-8 lines, the form the lexer colours;
// - Lexer/<scheme>: the whole text styled through SchemeLexer in an editor (Scintilla's own
//   costs included), from an unstyled text, as a jump to its end asks.

#include "bench/run_benchmarks.h"
#include "editor/highlighting/highlight_scheme.h"
#include "editor/highlighting/line_colourer.h"
#include "editor/highlighting/scheme_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr qsizetype kTarget = 10 * 1024 * 1024;

// One page section, repeated with its numbers changed until the text reaches 10 MB.
QString section(int n) {
    return QStringLiteral(
               "<table width=\"100%\" border=\"0\" cellpadding=\"2\" CellSpacing=\"0\">\r\n"
               "  <tr>\r\n"
               "    <td valign=\"top\" bgcolor=\"#F8F8F8\"><a href=\"http://www.example.ru/"
               "page%1.html\">Раздел %1</a></td>\r\n"
               "    <td><font color=\"#336699\" size=\"2\">Новости за %1.05.2003: "
               "обновлены страницы каталога, mailto:info@example.ru</font></td>\r\n"
               "  </tr>\r\n"
               "</table>\r\n"
               "<!-- block %1: navigation\r\n"
               "     generated, do not edit -->\r\n"
               "<script language=\"JavaScript\">\r\n"
               "  function show%1(id, delay)\r\n"
               "  {for (var i = 0; i < 10; i++)\r\n"
               "    {if (document.all[id].style.left > %1) return false;}\r\n"
               "   window.setTimeout('show%1(\"' + id + '\", 10)', delay * 1.5); // again\r\n"
               "  }\r\n"
               "</script>\r\n"
               "<style>\r\n"
               "  .H1 {font-family: verdana,tahoma,arial; font-size: 9pt; color: #000000;}\r\n"
               "  A:Link {color: #550000; text-decoration: underline;}\r\n"
               "</style>\r\n"
               "<p align=\"justify\">Этот текст описывает товар номер %1: цена 1250.50 руб., "
               "размер 10-20 см, вес 0.5 кг. Подробнее: http://shop.example.ru/item?id=%1</p>\r\n"
               "<br><hr size=\"1\" noshade>&nbsp;&nbsp;&copy; 2003\r\n")
        .arg(n);
}

const QString& document() {
    static const QString text = [] {
        QString t;
        t.reserve(kTarget + 4096);
        for (int n = 0; t.size() < kTarget; ++n)
            t += section(n);
        return t;
    }();
    return text;
}

const QStringList& utf16Lines() {
    static const QStringList lines = document().split(QStringLiteral("\r\n"));
    return lines;
}

const std::vector<QByteArray>& utf8Lines() {
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> out;
        for (const QString& l : utf16Lines())
            out.push_back(l.toUtf8());
        return out;
    }();
    return lines;
}

HighlightSchemes& schemes() {
    static HighlightSchemes all;
    return all;
}

void BM_Lines(benchmark::State& state) {
    const HighlightScheme& scheme = schemes().at(int(state.range(0)));
    const bool underline = state.range(1) != 0;
    const QStringList& lines = utf16Lines();
    std::vector<StyleRun> runs;
    for (auto _ : state) {
        LineState s;
        for (const QString& line : lines) {
            s = colourLine(scheme, line, s, underline, runs);
            benchmark::DoNotOptimize(runs.data());
        }
    }
    // Bytes of the document as a file (Windows-1251: one byte a character).
    state.SetBytesProcessed(state.iterations() * document().size());
    state.SetLabel(scheme.name().toStdString() + (underline ? ", underlining" : ""));
}

void BM_Bytes(benchmark::State& state) {
    const HighlightScheme& scheme = schemes().at(int(state.range(0)));
    const bool underline = state.range(1) != 0;
    const std::vector<QByteArray>& lines = utf8Lines();
    std::vector<StyleRun> runs;
    qint64 bytes = 0;
    for (const QByteArray& l : lines)
        bytes += l.size() + 2;
    for (auto _ : state) {
        LineState s;
        for (const QByteArray& line : lines) {
            s = colourLine(scheme, QByteArrayView(line), s, underline, runs);
            benchmark::DoNotOptimize(runs.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetLabel(scheme.name().toStdString() + (underline ? ", underlining" : "") +
                   " (UTF-8 bytes)");
}

void BM_Lexer(benchmark::State& state) {
    const HighlightScheme& scheme = schemes().at(int(state.range(0)));
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setText(document());
    auto* lexer = new SchemeLexer(&editor);
    lexer->setScheme(&scheme);
    lexer->setUnderlineLinks(true);
    lexer->attach(editor);
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (auto _ : state) {
        state.PauseTiming();
        lexer->setScheme(nullptr); // forgets every line: the next run colours all of them
        lexer->setScheme(&scheme);
        state.ResumeTiming();
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    }
    state.SetBytesProcessed(state.iterations() * length);
    state.SetLabel(scheme.name().toStdString() + ", underlining, UTF-8 document");
}

void allSchemes(benchmark::internal::Benchmark* b) {
    for (int s = 0; s < HighlightSchemes::kCount; ++s)
        for (int underline : {0, 1})
            b->Args({s, underline});
}

BENCHMARK(BM_Lines)->Apply(allSchemes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bytes)->Apply(allSchemes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lexer)->DenseRange(0, HighlightSchemes::kCount - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
