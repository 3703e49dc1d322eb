// Loading the notebook: 10,000 paragraphs of pasted-looking rich text (bold, italic, colours,
// two fonts, Cyrillic), and the same as a hand-written plain-text Note.dat. Target: median under
// 300 ms per load. "Notebook/shown" loads into the side panel's editor while it is on screen and
// lays out what it shows; "Document" loads into a document alone; "Write" is the save at exit.

#include "scripts/rtf/notebook_file.h"
#include "scripts/rtf/rtf_writer.h"

#include "core/cp1251.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <sys/resource.h>

namespace {

constexpr int kParagraphs = 10000;

QByteArray richFile() {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(QColor(0xcc, 0, 0));
    red.setFontFamilies({QStringLiteral("Кириллический Шрифт")});
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontPointSize(14);
    for (int i = 0; i < kParagraphs; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Заметка %1: ").arg(i), bold);
        c.insertText(QStringLiteral("купить хлеб и молоко, "), plain);
        c.insertText(QStringLiteral("позвонить в среду"), red);
        c.insertText(QStringLiteral(" — see the notes of the meeting. "), italic);
    }
    return writeRtf(doc);
}

QByteArray plainFile() {
    QString text;
    for (int i = 0; i < kParagraphs; ++i)
        text += QStringLiteral("Заметка %1: купить хлеб и молоко, позвонить в среду.\r\n").arg(i);
    return cp1251::encode(text);
}

void loadIntoDocument(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        QTextDocument doc;
        loadNotebook(bytes, doc);
        benchmark::DoNotOptimize(doc.blockCount());
        if (doc.blockCount() < kParagraphs)
            state.SkipWithError("paragraphs lost");
    }
}

void loadIntoShownNotebook(benchmark::State& state, const QByteArray& bytes) {
    QTextEdit notebook;
    notebook.setLineWrapMode(QTextEdit::WidgetWidth);
    notebook.resize(190, 500);
    notebook.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        loadNotebook(bytes, *notebook.document());
        notebook.viewport()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(notebook.document()->blockCount());
    }
}

void writeNotebook(benchmark::State& state, const QByteArray& bytes) {
    QTextDocument doc;
    loadNotebook(bytes, doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(doc));
}

long peakKilobytes() {
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A large Note.dat (TW_BENCH_NOTE_MB megabytes, 75 by default) as the program meets it: the
// load at start, the peak memory against the file's size, and the write at exit. Linear in the
// size is the target, and a peak under four times the file. Run alone (--benchmark_filter=Large)
// for a clean peak: the process's high-water mark includes everything before it.
void largeNotebook(benchmark::State& state, const QByteArray& sample) {
    const qsizetype megabytes = qEnvironmentVariableIntValue("TW_BENCH_NOTE_MB") > 0
                                    ? qEnvironmentVariableIntValue("TW_BENCH_NOTE_MB")
                                    : 75;
    QByteArray bytes;
    bytes.reserve(megabytes << 20);
    while (bytes.size() < (megabytes << 20))
        bytes += sample;
    const long before = peakKilobytes();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTextDocument doc;
        loadNotebook(bytes, doc);
        state.counters["start_s"] = double(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        const QByteArray written = writeRtf(doc);
        state.counters["exit_s"] = double(clock.nsecsElapsed()) / 1e9;
        state.counters["written_MB"] = double(written.size()) / (1 << 20);
    }
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
    state.counters["peak_over_file"] =
        double(peakKilobytes() - before) * 1024 / double(std::max<qsizetype>(bytes.size(), 1));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray rich = richFile();
    const QByteArray plain = plainFile();

    auto add = [](const char* name, void (*run)(benchmark::State&, const QByteArray&),
                  const QByteArray& bytes) {
        benchmark::RegisterBenchmark(name, [run, bytes](benchmark::State& s) { run(s, bytes); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    };
    add("Document/rtf", loadIntoDocument, rich);
    add("Document/plain", loadIntoDocument, plain);
    add("Notebook/shown/rtf", loadIntoShownNotebook, rich);
    add("Notebook/shown/plain", loadIntoShownNotebook, plain);
    add("Write/rtf", writeNotebook, rich);
    benchmark::RegisterBenchmark("Large/plain",
                                 [plain](benchmark::State& s) { largeNotebook(s, plain); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
