// The conversion methods over a 6000 x 4000 picture, as the options dialog's
// preview runs them: area sampling from the pyramid made once at load, the
// method the preview uses while dragging (best's fast stand-in), at zoom
// positions from 0 (0.1) to 200 (10), each beside the rule's own redraw in
// the same iteration. Then best's final doodle, and the pyramid's making.
// Run: build/bench/method_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Measuring.hpp"
#include "convert/ConversionMethod.hpp"

namespace {

using varnel::ConversionMethod;

// A photograph-like picture: gradients with fine texture, so that area
// sampling and the diffusions have detail to work on.
struct LargePicture {
    static constexpr int kWidth = 6000;
    static constexpr int kHeight = 4000;
    std::vector<std::uint32_t> words = std::vector<std::uint32_t>(std::size_t{kWidth} * kHeight);
    std::unique_ptr<varnel::PicturePyramid> pyramid;

    LargePicture() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t texture = static_cast<std::uint32_t>(((x * 7) ^ (y * 13)) & 31);
                const std::uint32_t r = (static_cast<std::uint32_t>(x / 24) + texture) & 255;
                const std::uint32_t g = (static_cast<std::uint32_t>(y / 16) + texture) & 255;
                const std::uint32_t b = static_cast<std::uint32_t>((x + y) / 40) & 255;
                words[std::size_t(y) * kWidth + std::size_t(x)] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
        pyramid = std::make_unique<varnel::PicturePyramid>(view());
    }
    varnel::PictureView view() const {
        return {kWidth, kHeight, reinterpret_cast<const std::uint8_t*>(words.data()), std::ptrdiff_t{kWidth} * 4};
    }
};

const LargePicture& picture() {
    static const LargePicture large;
    return large;
}

// The middle of the picture under the doodle's middle at every zoom.
varnel::ConversionOptions optionsAt(int position) {
    varnel::ConversionOptions options;
    options.scale = varnel::scaleOfZoomPosition(position);
    options.offsetX = static_cast<std::int32_t>(LargePicture::kWidth / 2 * options.scale) - varnel::kDoodleWidth / 2;
    options.offsetY = static_cast<std::int32_t>(LargePicture::kHeight / 2 * options.scale) - varnel::kDoodleHeight / 2;
    const varnel::ThresholdRange points = varnel::defaultThresholds(ConversionMethod::FloydSteinberg);
    options.thresholdLow = points.low;
    options.thresholdHigh = points.high;
    return options;
}

void BM_PreviewRedraw(benchmark::State& state) {
    const auto method = static_cast<ConversionMethod>(state.range(0));
    const varnel::ConversionOptions options = optionsAt(static_cast<int>(state.range(1)));
    varnel::MethodOptions chosen;
    chosen.method = varnel::previewMethod(method);
    state.SetLabel(std::string(varnel::methodName(method)));
    const LargePicture& large = picture();
    varnel::Doodle doodle;
    varnel::bench::workBesideYardstick(
        state, {"method", "rule", "us", 1e6},
        [&] { varnel::convertPicture(large.view(), large.pyramid.get(), options, chosen, doodle); },
        [&] { varnel::convertImageToDoodle(large.view(), options, doodle); });
    benchmark::DoNotOptimize(doodle);
}

void previewCases(benchmark::internal::Benchmark* bench) {
    for (const ConversionMethod method : varnel::kConversionMethods) {
        for (const int position : {0, 50, 100, 150, 200}) bench->Args({static_cast<int>(method), position});
    }
}
BENCHMARK(BM_PreviewRedraw)->Apply(previewCases)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The doodle that best settles on once the user lets go, beside Floyd-Steinberg.
void BM_BestFinal(benchmark::State& state) {
    const varnel::ConversionOptions options = optionsAt(static_cast<int>(state.range(0)));
    varnel::MethodOptions best;
    best.method = ConversionMethod::Best;
    varnel::MethodOptions floyd;
    floyd.method = ConversionMethod::FloydSteinberg;
    const LargePicture& large = picture();
    varnel::Doodle doodle;
    varnel::bench::workBesideYardstick(
        state, {"best", "floyd", "ms", 1e3},
        [&] { varnel::convertPicture(large.view(), large.pyramid.get(), options, best, doodle); },
        [&] { varnel::convertPicture(large.view(), large.pyramid.get(), options, floyd, doodle); });
    benchmark::DoNotOptimize(doodle);
}
BENCHMARK(BM_BestFinal)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// Made once when a picture is loaded.
void BM_PyramidOf6000x4000(benchmark::State& state) {
    const LargePicture& large = picture();
    for (auto _ : state) {
        varnel::PicturePyramid pyramid(large.view());
        benchmark::DoNotOptimize(pyramid);
    }
}
BENCHMARK(BM_PyramidOf6000x4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
