#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Each benchmark times its work and its yardstick in the same iteration, so
// that both see the same machine, and reports the medians of both and their
// ratio: on a machine shared with other work a median moves less than a mean.
namespace varnel::bench {

template <typename Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// What the counters are called: "<work>_<unit>", "<yardstick>_<unit>", and
// "ratio"; unit is how many of them make a second.
struct CounterNames {
    const char* work;
    const char* yardstick;
    const char* unit;
    double perSecond;
};

// Times the yardstick and the work once each per iteration, each after
// prepare, which is not timed. The time shown is the work's mean; the
// counters are the medians and their ratio.
template <typename State, typename Prepare, typename Work, typename Yardstick>
void workBesideYardstick(State& state, const CounterNames& names, Prepare&& prepare, Work&& work,
                         Yardstick&& yardstick) {
    std::vector<double> workSeconds;
    std::vector<double> yardstickSeconds;
    for (auto _ : state) {
        prepare();
        yardstickSeconds.push_back(secondsOf(yardstick));
        prepare();
        workSeconds.push_back(secondsOf(work));
        state.SetIterationTime(workSeconds.back());
    }
    const double workMedian = median(workSeconds);
    const double yardstickMedian = median(yardstickSeconds);
    state.counters[std::string(names.work) + "_" + names.unit] = workMedian * names.perSecond;
    state.counters[std::string(names.yardstick) + "_" + names.unit] = yardstickMedian * names.perSecond;
    state.counters["ratio"] = workMedian / yardstickMedian;
}

template <typename State, typename Work, typename Yardstick>
void workBesideYardstick(State& state, const CounterNames& names, Work&& work, Yardstick&& yardstick) {
    workBesideYardstick(
        state, names, [] {}, work, yardstick);
}

}  // namespace varnel::bench
