// The CSS wizard's preview: the first showing (the browser engine loaded and started, the sample
// page shown) and one regeneration cycle (rules, style.css, the page reloaded and drawn again).
// The main window's start-up with the three wizards created, for comparison with earlier runs.
// The engine starts once per process: only a process's first "FirstShowing" run measures it.
//   build/bench/bench_wizards

#include "app/startup.h"
#include "app/tmain.h"
#include "bench/run_benchmarks.h"
#include "bench/silent_prompter.h"
#include "core/prompter.h"
#include "editor/highlighting/highlight_scheme.h"
#include "wizards/css_preview.h"
#include "wizards/css_wizard.h"
#include "wizards/preview_pane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

// A program folder with the shipped sample page (the build's copy of data/).
struct Folder {
    QTemporaryDir dir;
    Folder() {
        QDir(dir.path()).mkpath(QStringLiteral("Setting/CreateCSS"));
        QDir(dir.path()).mkpath(QStringLiteral("Scripts"));
        QFile::copy(QCoreApplication::applicationDirPath() + "/../Setting/CreateCSS/show.html",
                    dir.filePath(QStringLiteral("Setting/CreateCSS/show.html")));
        QFile ini(dir.filePath(QStringLiteral("Setting.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[MAIN]\r\nLogoOnLoad=0\r\nSovetyOnLoad=0\r\nOpenFile=0\r\n");
    }
};

struct Wizard {
    Folder folder;
    SilentPrompter prompter;
    HighlightSchemes schemes;
    TCreateCSS dialog{ProgramFolder(folder.dir.path()), prompter, &schemes.scheme(SchemeId::Css)};
};

Wizard* g_wizard = nullptr;

bool waitForLoads(PreviewPane* pane, int loads) {
    QElapsedTimer timer;
    timer.start();
    while (pane->finishedLoads() < loads) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void BM_CssWizardFirstShowing(benchmark::State& state) {
    for (auto _ : state) {
        g_wizard = new Wizard;
        g_wizard->dialog.FormShow();
        g_wizard->dialog.show();
        PreviewPane* pane = g_wizard->dialog.preview().pane();
        if (!pane || !waitForLoads(pane, 1)) {
            state.SkipWithError("the preview did not load");
            return;
        }
        g_wizard->dialog.grab(); // drawn once
    }
}
BENCHMARK(BM_CssWizardFirstShowing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CssRegeneration(benchmark::State& state) {
    if (!g_wizard || !g_wizard->dialog.preview().pane()) {
        state.SkipWithError("needs the first showing");
        return;
    }
    PreviewPane* pane = g_wizard->dialog.preview().pane();
    auto* edit = g_wizard->dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"));
    static bool flip = false; // kept across runs: every change must be a real one
    for (auto _ : state) {
        const int before = pane->finishedLoads();
        flip = !flip;
        edit->setText(flip ? QStringLiteral("#FF0000") : QStringLiteral("#008000"));
        if (!waitForLoads(pane, before + 1)) {
            state.SkipWithError("the preview did not reload");
            return;
        }
        g_wizard->dialog.grab();
    }
}
BENCHMARK(BM_CssRegeneration)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MainWindowStartUp(benchmark::State& state) {
    Folder folder;
    SilentPrompter prompter;
    for (auto _ : state) {
        std::unique_ptr<TMAIN> main = startProgram(ProgramFolder(folder.dir.path()), prompter, {});
        QCoreApplication::processEvents();
        state.PauseTiming();
        main->document().documentModified.set(false);
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] { delete g_wizard; });
}
