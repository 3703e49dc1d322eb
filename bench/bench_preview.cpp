// The live preview: its first showing (engine module loaded, engine started, first page drawn),
// the time from a key to the page shown again on a 100 KB and a 10 MB page (the typing pause
// included), and how long the editor's event loop stays away while a 10 MB update runs.
// The engine starts once per process: only the first "FirstShowing" run measures it.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_preview

#include "app/startup.h"
#include "app/tmain.h"
#include "bench/silent_prompter.h"
#include "editor/code_editor.h"
#include "preview/live_preview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

struct Program {
    QTemporaryDir dir;
    SilentPrompter prompter;
    std::unique_ptr<TMAIN> main;
    LivePreview* preview = nullptr;

    Program() {
        QDir(dir.path()).mkpath(QStringLiteral("Scripts"));
        QFile ini(dir.filePath(QStringLiteral("Setting.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[MAIN]\r\nLogoOnLoad=0\r\nSovetyOnLoad=0\r\nOpenFile=0\r\n");
        ini.close();
        main = startProgram(ProgramFolder(dir.path()), prompter, {});
        main->resize(1200, 800);
        main->show();
        preview = main->findChild<LivePreview*>(QStringLiteral("LivePreview"));
    }
    ~Program() {
        main->document().documentModified.set(false);
        main.reset();
    }
};

Program* g_program = nullptr;

// Runs the event loop until `done`; the longest single turn of the loop goes to *longestMs.
bool spin(const std::function<bool()>& done, qint64* longestMs = nullptr) {
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer turn;
    while (!done()) {
        if (timer.elapsed() > 120000)
            return false;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (longestMs)
            *longestMs = std::max(*longestMs, turn.elapsed());
        QThread::usleep(200);
    }
    return true;
}

QString page(qsizetype bytes) {
    QString text =
        QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>т</title></head><body>\r\n");
    for (int i = 0; text.size() < bytes; ++i)
        text +=
            QStringLiteral(
                "<div class=row><p>Строка %1 <b>жирно</b> и <a href=#x>ссылка</a></p></div>\r\n")
                .arg(i);
    return text + QStringLiteral("</body></html>\r\n");
}

void BM_PreviewFirstShowing(benchmark::State& state) {
    for (auto _ : state) {
        g_program = new Program;
        g_program->main->commands().action(CommandId::LivePreview)->trigger();
        LivePreview* p = g_program->preview;
        if (!p->isShown() || !spin([p] { return p->renders() >= 1; })) {
            state.SkipWithError("the preview did not show");
            return;
        }
    }
}
BENCHMARK(BM_PreviewFirstShowing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One key at the end of the page; timed until the page is shown again.
void keyToPage(benchmark::State& state) {
    if (!g_program || !g_program->preview->isShown()) {
        state.SkipWithError("needs the first showing");
        return;
    }
    CodeEditor* editor = g_program->main->editor();
    LivePreview* p = g_program->preview;
    editor->loadText(page(state.range(0)));
    spin([p] { return !p->isRendering(); });
    // The load's own render first.
    QThread::msleep(LivePreview::kPauseMs + 50);
    spin([p] { return !p->isRendering(); });
    qint64 longest = 0;
    for (auto _ : state) {
        const int before = p->renders();
        editor->setSelectionStart(int(editor->editorTextLength()));
        QElapsedTimer key;
        key.start();
        editor->setSelectedText(QStringLiteral("x"));
        const qint64 keyMs = key.elapsed();
        longest = std::max(longest, keyMs);
        if (!spin([p, before] { return p->renders() > before; }, &longest)) {
            state.SkipWithError("no render");
            return;
        }
    }
    state.counters["longest_loop_turn_ms"] = double(longest);
}

void BM_PreviewKeyToPage(benchmark::State& state) {
    keyToPage(state);
}
BENCHMARK(BM_PreviewKeyToPage)
    ->Arg(100 * 1024)
    ->Arg(10 * 1024 * 1024)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keys typed every 20 ms while 10 MB updates are prepared and rendered: the longest a key waits.
void BM_PreviewEditorLatencyDuringUpdate(benchmark::State& state) {
    if (!g_program || !g_program->preview->isShown()) {
        state.SkipWithError("needs the first showing");
        return;
    }
    CodeEditor* editor = g_program->main->editor();
    LivePreview* p = g_program->preview;
    editor->loadText(page(10 * 1024 * 1024));
    QThread::msleep(LivePreview::kPauseMs + 50);
    spin([p] { return !p->isRendering(); });
    qint64 worstKey = 0;
    qint64 worstTurn = 0;
    for (auto _ : state) {
        editor->setSelectionStart(int(editor->editorTextLength()));
        editor->setSelectedText(QStringLiteral("x"));
        // The pause passes and the update starts; type on while it runs.
        if (!spin([p] { return p->isRendering(); })) {
            state.SkipWithError("no update");
            return;
        }
        while (p->isRendering()) {
            QElapsedTimer key;
            key.start();
            editor->setSelectedText(QStringLiteral("y"));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            worstKey = std::max(worstKey, key.elapsed());
            spin([&] { return key.elapsed() >= 20; }, &worstTurn);
        }
    }
    state.counters["worst_key_ms"] = double(worstKey);
    state.counters["worst_loop_turn_ms"] = double(worstTurn);
}
BENCHMARK(BM_PreviewEditorLatencyDuringUpdate)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete g_program;
    benchmark::Shutdown();
    return 0;
}
