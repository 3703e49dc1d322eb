// Start-up as the user sees it: the real executable started in a throw-away program folder
// until the first paint of its main window (it reports "painted" and ends when
// TAGWRIGHTER_EXIT_AFTER_FIRST_PAINT is set), on the offscreen platform. In-process figures
// follow: start-up with every window created before the main window is shown, and with the
// other windows created after its first paint.
#include "app/startup.h"
#include "app/tmain.h"
#include "bench/run_benchmarks.h"
#include "bench/silent_prompter.h"
#include "core/program_folder.h"
#include "core/prompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// The build folder is a complete program folder; a copy of it with settings that show no splash.
struct ProgramCopy {
    QTemporaryDir dir;
    ProgramCopy() {
        const QDir from(QStringLiteral(TW_PROGRAM_FOLDER));
        QDir to(dir.path());
        for (const char* file : {"tagwrighter", "libStrings.so"})
            QFile::copy(from.filePath(QLatin1String(file)), to.filePath(QLatin1String(file)));
        QFile(to.filePath(QStringLiteral("tagwrighter")))
            .setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        for (const char* sub : {"Setting", "Scripts", "Archive", "Help"}) {
            QDirIterator it(from.filePath(QLatin1String(sub)), QDir::Files,
                            QDirIterator::Subdirectories);
            to.mkpath(QLatin1String(sub));
            while (it.hasNext()) {
                const QString source = it.next();
                const QString target = to.filePath(from.relativeFilePath(source));
                to.mkpath(QFileInfo(target).path());
                QFile::copy(source, target);
            }
        }
        QFile ini(to.filePath(QStringLiteral("Setting.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[MAIN]\r\nLogoOnLoad=0\r\n");
    }
    QString executable() const { return dir.filePath(QStringLiteral("tagwrighter")); }
};

ProgramCopy& programCopy() {
    static ProgramCopy copy;
    return copy;
}

void BM_ExecToFirstPaint(benchmark::State& state) {
    ProgramCopy& copy = programCopy();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TW_BENCH_PLATFORM=xcb (with DISPLAY) measures a real X server, offscreen otherwise.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               qEnvironmentVariable("TW_BENCH_PLATFORM", QStringLiteral("offscreen")));
    env.insert(QStringLiteral("TAGWRIGHTER_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    bool painted = true;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(copy.executable(), {});
        process.waitForStarted();
        while (!process.canReadLine() && process.state() == QProcess::Running)
            process.waitForReadyRead(5000);
        painted = painted && process.readLine().startsWith("painted");
        state.PauseTiming();
        process.waitForFinished();
        state.ResumeTiming();
    }
    if (!painted)
        state.SkipWithError("the program did not report its first paint");
}

class PaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

// startProgram until the main window has painted (in this process: Qt is loaded already).
void BM_StartProgramToFirstPaint(benchmark::State& state) {
    const auto timing =
        state.range(0) ? TMAIN::WindowTiming::AfterFirstPaint : TMAIN::WindowTiming::Now;
    ProgramCopy& copy = programCopy();
    SilentPrompter prompter;
    for (auto _ : state) {
        PaintSeen paint;
        auto main = startProgram(ProgramFolder(copy.dir.path()), prompter, QString(), timing);
        main->installEventFilter(&paint);
        while (!paint.seen)
            QCoreApplication::processEvents();
        state.PauseTiming();
        // The windows that follow the paint, then the program ends.
        QCoreApplication::processEvents();
        main->windows().createPending();
        main.reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "other windows after the first paint"
                                  : "every window before the main one is shown");
}

BENCHMARK(BM_ExecToFirstPaint)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartProgramToFirstPaint)
    ->ArgName("after_paint")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
