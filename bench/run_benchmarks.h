#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The main() of a benchmark that needs only a widget application: offscreen, every registered
// benchmark run, then `beforeExit` while the application still lives (for what must end before
// it, such as windows).
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
