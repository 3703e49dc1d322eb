// The image dialog's preview of a large photo: a 6000 x 4000 JPEG read from its file, measured
// and decoded for the 89 x 73 box. Targets: under 150 ms, under 40 MB of extra memory (the
// "extra_MB" counter: the peak resident size during one preview above the size before it).
// The progressive row is for comparison: libjpeg keeps every coefficient of such a file.

#include "markup/image/picture_loader.h"
#include "markup/image/preview_size.h"
#include "tests/support/jpeg_sample.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear);
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Photo-like entropy: a gradient with noise, quality 90; the more noise, the larger the file
// (12: about 5 MB for 6000 x 4000, 30: about 11 MB, like a camera's fine setting).
QString sample(int width, int height, bool progressive, int noise) {
    const QString path = folder().filePath(QStringLiteral("%1x%2%3-%4.jpg")
                                               .arg(width)
                                               .arg(height)
                                               .arg(progressive ? "p" : "")
                                               .arg(noise));
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(jpeg_sample::make(width, height, {3, progressive, 90, noise}));
    }
    return path;
}

void preview(benchmark::State& state, int width, int height, bool progressive, int noise) {
    const QString path = sample(width, height, progressive, noise);
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    // One measured run for the memory, first, from a heap given back to the system, so that
    // memory the process kept from before cannot hide the run's own.
    malloc_trim(0);
    const bool peakKnown = resetPeak();
    const long before = statusKb("VmRSS");
    picture::Loaded first = picture::readFile(path, picture::kPreviewBox);
    const long peak = statusKb("VmHWM");
    if (!first.ok) {
        state.SkipWithError(qPrintable(first.error));
        return;
    }
    if (peakKnown && before > 0 && peak > 0)
        state.counters["extra_MB"] = double(peak - before) / 1024.0;
    for (auto _ : state) {
        picture::Loaded loaded = picture::readFile(path, picture::kPreviewBox);
        benchmark::DoNotOptimize(loaded.preview.constBits());
    }
}

} // namespace

BENCHMARK_CAPTURE(preview, 6000x4000, 6000, 4000, false, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(preview, 6000x4000_dense, 6000, 4000, false, 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(preview, 6000x4000_progressive, 6000, 4000, true, 12)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(preview, 640x480, 640, 480, false, 12)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The files are made before anything is measured.
    sample(6000, 4000, false, 12);
    sample(6000, 4000, false, 30);
    sample(6000, 4000, true, 12);
    sample(640, 480, false, 12);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
