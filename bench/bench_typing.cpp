// The typing help on a 50 MB page through the real program (offscreen): the key that opens a
// completion list and the key that filters it, each with its repaint; and the cost of the fold
// margin and the pair marks on opening the page and on the first keys after it, with the help on
// and off in the same run.
#include "app/startup.h"
#include "app/tmain.h"
#include "bench/realistic_document.h"
#include "bench/silent_prompter.h"
#include "core/document_state.h"
#include "editor/code_editor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype kFileBytes = qsizetype(50) << 20;

struct Program {
    QTemporaryDir dir;
    SilentPrompter prompter;
    std::unique_ptr<TMAIN> main;

    explicit Program(bool help) {
        QDir d(dir.path());
        for (const char* sub : {"Setting/CreateCSS", "Scripts", "Archive", "Help", "Typing"})
            d.mkpath(QLatin1String(sub));
        write(QStringLiteral("Scripts/Baze.dat"), QByteArray());
        QFile names(QStringLiteral(TW_SOURCE_DIR "/data/Typing/web_names.txt"));
        if (names.open(QIODevice::ReadOnly))
            write(QStringLiteral("Typing/web_names.txt"), names.readAll());
        const QByteArray on = help ? "1" : "0";
        write(QStringLiteral("Setting.ini"),
              "[MAIN]\r\nLogoOnLoad=0\r\n[OPTIONS]\r\nAutoSave=0\r\nCopyFile=0\r\n[TYPING]\r\n"
              "Lists=1\r\nFolding=" +
                  on + "\r\nMatching=" + on + "\r\n");
        main = startProgram(ProgramFolder(dir.path()), prompter, QString());
        main->resize(1000, 700);
        QCoreApplication::processEvents();
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    CodeEditor& editor() const { return *main->editor(); }
};

QString documentFile() {
    static QTemporaryDir* folder = new QTemporaryDir;
    const QString path = folder->filePath(QStringLiteral("page50.html"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(realisticDocument(kFileBytes));
    }
    return path;
}

void sendKey(QWidget& target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

struct KeyTime {
    double wallMs = 0;
    double cpuMs = 0; // this thread's processor time: the figure that load on the machine spares
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

KeyTime keyTime(CodeEditor& e, int key, const QString& text) {
    QElapsedTimer clock;
    const double cpu = threadCpuMs();
    clock.start();
    sendKey(e, key, text);
    e.viewport()->repaint();
    return {clock.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// "<" then "t" (opens the list of elements) then "a" (filters it), at the end of the page and in
// its middle; beside them a plain key typed in text at the same place, for comparison.
void BM_ListKey(benchmark::State& state) {
    Program p(true);
    p.main->loadAndBind(documentFile());
    CodeEditor& e = p.editor();
    e.show();
    const long length = e.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    e.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, state.range(0) ? length : length / 2);
    QCoreApplication::processEvents();
    sendKey(e, Qt::Key_Space, QStringLiteral(" ")); // the gap comes to the caret
    e.viewport()->repaint();
    std::vector<double> open, filter, plain, openCpu, filterCpu, plainCpu;
    bool shown = true;
    for (auto _ : state) {
        const KeyTime x = keyTime(e, Qt::Key_X, QStringLiteral("x"));
        plain.push_back(x.wallMs);
        plainCpu.push_back(x.cpuMs);
        sendKey(e, Qt::Key_Less, QStringLiteral("<"));
        const KeyTime t = keyTime(e, Qt::Key_T, QStringLiteral("t"));
        shown = shown && e.isListActive();
        const KeyTime a = keyTime(e, Qt::Key_A, QStringLiteral("a"));
        shown = shown && e.isListActive();
        open.push_back(t.wallMs);
        openCpu.push_back(t.cpuMs);
        filter.push_back(a.wallMs);
        filterCpu.push_back(a.cpuMs);
        state.PauseTiming();
        e.cancelList();
        for (int i = 0; i < 4; ++i)
            sendKey(e, Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
    state.counters["open_key_ms"] = median(open);
    state.counters["open_key_cpu_ms"] = median(openCpu);
    state.counters["open_key_max_ms"] = *std::max_element(open.begin(), open.end());
    state.counters["filter_key_ms"] = median(filter);
    state.counters["filter_key_cpu_ms"] = median(filterCpu);
    state.counters["plain_key_ms"] = median(plain);
    state.counters["plain_key_cpu_ms"] = median(plainCpu);
    state.counters["list_shown"] = shown ? 1 : 0;
    state.SetLabel(state.range(0) ? "50 MB, at the end" : "50 MB, in the middle");
}

// Opening the page (until its first page is painted) and the first 20 keys after it, with the
// fold margin and the pair marks on (1) or off (0).
void BM_OpenAndKeys(benchmark::State& state) {
    const bool help = state.range(0) != 0;
    double open = 0, slowest = 0, twenty = 0, cpu = 0, openCpu = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Program>(help);
        CodeEditor& e = p->editor();
        e.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        const double cpuBefore = threadCpuMs();
        clock.start();
        p->main->loadAndBind(documentFile());
        e.viewport()->repaint();
        open += clock.nsecsElapsed() / 1e6;
        openCpu += threadCpuMs() - cpuBefore;
        QCoreApplication::processEvents();
        clock.restart();
        for (int k = 0; k < 20; ++k) {
            const KeyTime key = keyTime(e, Qt::Key_X, QStringLiteral("x"));
            slowest = std::max(slowest, key.wallMs);
            cpu += key.cpuMs;
        }
        twenty += clock.nsecsElapsed() / 1e6;
        ++runs;
        state.PauseTiming();
        p->main->document().documentModified.set(false);
        p.reset();
        state.ResumeTiming();
    }
    state.counters["open_ms"] = open / runs;
    state.counters["slowest_key_ms"] = slowest;
    state.counters["twenty_keys_ms"] = twenty / runs;
    state.counters["twenty_keys_cpu_ms"] = cpu / runs;
    state.counters["open_cpu_ms"] = openCpu / runs;
    state.SetLabel(help ? "50 MB, folding and pair marks on" : "50 MB, folding and pair marks off");
}

BENCHMARK(BM_ListKey)
    ->ArgName("at_end")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndKeys)
    ->ArgName("help")
    ->Arg(0)
    ->Arg(1)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("TW_BENCH_PLATFORM").isEmpty()
                                   ? QByteArray("offscreen")
                                   : qgetenv("TW_BENCH_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
