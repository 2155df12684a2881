#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace varnel::bench {

// The body of main() for benchmarks of windows: they are shown on the
// offscreen platform unless another one is asked for.
inline int runWindowBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace varnel::bench
