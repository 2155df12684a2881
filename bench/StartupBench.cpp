// Start-up of the window program, from the process's launch until its main
// window has been painted and it has ended, beside the same for the smallest
// Qt Widgets dialog with a Chinese label. Both run on the platform given by
// QT_QPA_PLATFORM (offscreen unless set) and end after their first paint.
// Run: build/bench/startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "Measuring.hpp"

extern char** environ;

namespace {

// Runs the program to its end and adds the processor time it took, user and
// system, to cpuSeconds: that moves less than the time on the clock when
// other work shares the machine.
void runToTheEnd(const char* program, std::vector<double>& cpuSeconds) {
    pid_t child = 0;
    char* const argv[] = {const_cast<char*>(program), nullptr};
    if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    cpuSeconds.push_back(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(program) + " failed");
    }
}

void BM_StartUp(benchmark::State& state) {
    std::vector<double> varnelCpu;
    std::vector<double> yardstickCpu;
    varnel::bench::workBesideYardstick(
        state, {"varnel", "yardstick", "ms", 1e3}, [&] { runToTheEnd(VARNEL_PROGRAM, varnelCpu); },
        [&] { runToTheEnd(VARNEL_STARTUP_YARDSTICK, yardstickCpu); });
    state.counters["varnel_cpu_ms"] = 1e3 * varnel::bench::median(varnelCpu);
    state.counters["yardstick_cpu_ms"] = 1e3 * varnel::bench::median(yardstickCpu);
    state.counters["cpu_ratio"] = varnel::bench::median(varnelCpu) / varnel::bench::median(yardstickCpu);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("VARNEL_CLOSE_AFTER_FIRST_PAINT", "1", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
