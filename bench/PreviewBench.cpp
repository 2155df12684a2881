// One redraw of the options dialog's preview, end to end: the rule over a
// large picture, the raster, and the repaint. A drag redraws on every mouse
// move, so this is what decides whether the picture keeps up with the mouse.
// Run: build/bench/preview_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>

#include "ConversionDialog.hpp"
#include "Picture.hpp"
#include "WindowBenchmarks.hpp"

namespace {

varnel::Picture& LargePicture() {
    static varnel::Picture picture = [] {
        QImage image(6000, 4000, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int texture = ((x * 7) ^ (y * 13)) & 31;
                line[x] = qRgb((x / 24 + texture) & 255, (y / 16 + texture) & 255, ((x + y) / 40) & 255);
            }
        }
        return varnel::Picture(std::move(image));
    }();
    return picture;
}

void BM_PreviewRedraw(benchmark::State& state) {
    varnel::ConversionDialog dlg(LargePicture());
    dlg.show();
    QApplication::processEvents();
    dlg.findChild<QSlider*>(QStringLiteral("zoom"))->setSliderPosition(static_cast<int>(state.range(0)));
    for (auto _ : state) dlg.redrawPreview();
}
BENCHMARK(BM_PreviewRedraw)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return varnel::bench::runWindowBenchmarks(argc, argv); }
