// The editor keeping up with the mouse: a 1,000-point pencil stroke at 8x,
// each mouse move applied and the squares it changed repainted, timed move by
// move (median and 99th percentile), beside one repaint of the whole canvas
// and the opening of the window; and a key typed in a full text field. The
// edit session alone, which the window and the page share: a stroke at 32x
// with the largest patterned brush and both mirrors, move by move in
// processor time, and a patterned fill of the whole doodle.
// Run: build/bench/editor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSpinBox>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <vector>
#ifndef _WIN32
#include <time.h>
#endif

#include "DoodleCanvas.hpp"
#include "DoodleEditor.hpp"
#include "Measuring.hpp"
#include "WindowBenchmarks.hpp"

namespace {

constexpr int kZoom = 8;
constexpr int kBigZoom = 32;
constexpr int kStrokePoints = 1000;

// The processor time of this thread: what a move costs, whatever else the
// machine runs meanwhile. Where there is no such clock, the time on the clock.
double threadSeconds() {
#ifndef _WIN32
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const auto rank = static_cast<std::ptrdiff_t>(std::ceil(fraction * static_cast<double>(samples.size()))) - 1;
    const auto at = samples.begin() + std::clamp<std::ptrdiff_t>(rank, 0, std::ssize(samples) - 1);
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

// A scribble over the whole canvas, as a quick hand draws it: moves of a few
// to some tens of screen pixels, in every direction.
std::vector<QPoint> strokePoints(int zoom = kZoom) {
    std::vector<QPoint> points;
    points.reserve(kStrokePoints);
    const double width = varnel::kDoodleWidth * zoom - 1;
    const double height = varnel::kDoodleHeight * zoom - 1;
    for (int i = 0; i < kStrokePoints; ++i) {
        const double t = i / double(kStrokePoints);
        const double x = (0.5 + 0.48 * std::sin(2 * std::numbers::pi * 3 * t)) * width;
        const double y = (0.5 + 0.48 * std::sin(2 * std::numbers::pi * 17 * t + 0.7)) * height;
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return points;
}

void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

struct ShownEditor {
    varnel::DoodleEditor editor{varnel::Doodle{}};
    varnel::DoodleCanvas& canvas = *editor.canvas();

    ShownEditor() {
        canvas.setZoom(kZoom);
        // Room for the whole canvas whatever the size of the offscreen
        // screen: a part scrolled out of view would not be painted.
        editor.resize(varnel::kDoodleWidth * kZoom + 400, varnel::kDoodleHeight * kZoom + 300);
        editor.show();
        QApplication::processEvents();
    }
    bool wholeCanvasShown() const { return canvas.visibleRegion() == QRegion(canvas.rect()); }
};

void BM_PencilStrokeMove(benchmark::State& state) {
    ShownEditor shown;
    if (!shown.wholeCanvasShown()) state.SkipWithError("the canvas is not all in view");
    const std::vector<QPoint> stroke = strokePoints();
    std::vector<double> moves;
    std::vector<double> processorMoves;
    for (auto _ : state) {
        double strokeSeconds = 0;
        send(shown.canvas, QEvent::MouseButtonPress, stroke.front(), Qt::LeftButton);
        QApplication::processEvents();
        for (const QPoint& at : stroke) {
            // What the window does for a move: the event, then its repaint.
            const double processorBefore = threadSeconds();
            const double seconds = varnel::bench::secondsOf([&] {
                send(shown.canvas, QEvent::MouseMove, at, Qt::LeftButton);
                QApplication::processEvents();
            });
            processorMoves.push_back(threadSeconds() - processorBefore);
            moves.push_back(seconds);
            strokeSeconds += seconds;
        }
        send(shown.canvas, QEvent::MouseButtonRelease, stroke.back(), Qt::NoButton);
        shown.editor.session().undo();
        shown.canvas.showChanges();
        QApplication::processEvents();
        state.SetIterationTime(strokeSeconds);
    }
    state.counters["move_median_us"] = varnel::bench::median(moves) * 1e6;
    state.counters["move_p99_us"] = percentile(moves, 0.99) * 1e6;
    state.counters["move_max_us"] = *std::max_element(moves.begin(), moves.end()) * 1e6;
    // On a busy machine the clock's tail is the time the process waited for a
    // processor; the processor time shows the move's own cost.
    state.counters["move_cpu_median_us"] = varnel::bench::median(processorMoves) * 1e6;
    state.counters["move_cpu_p99_us"] = percentile(processorMoves, 0.99) * 1e6;
}
BENCHMARK(BM_PencilStrokeMove)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 8-pixel round brush in the 1/2 pattern, both mirrors on.
void useHeaviestBrush(varnel::EditSession& session) {
    varnel::ToolOptions options = session.options();
    options.brushSize = varnel::kLargestBrush;
    options.brushShape = varnel::BrushShape::Round;
    options.pattern = *varnel::drawPatternNamed("1/2");
    options.mirrorLeftRight = true;
    options.mirrorTopBottom = true;
    session.setOptions(options);
}

// The session's own work for each move of a stroke at 32x (the screen's
// points in doodle pixels), with an 8-pixel round brush in the 1/2 pattern
// and both mirrors on: what every face waits for before it repaints.
void BM_PatternedMirroredStrokeMove(benchmark::State& state) {
    std::vector<varnel::DoodlePoint> stroke;
    for (const QPoint& at : strokePoints(kBigZoom)) stroke.push_back({at.x() / kBigZoom, at.y() / kBigZoom});
    varnel::EditSession session;
    useHeaviestBrush(session);
    std::vector<double> processorMoves;
    for (auto _ : state) {
        session.press(stroke.front(), 1, false);
        for (const varnel::DoodlePoint& at : stroke) {
            const double processorBefore = threadSeconds();
            session.drag(at);
            benchmark::DoNotOptimize(session.takeChanged());
            processorMoves.push_back(threadSeconds() - processorBefore);
        }
        session.release(stroke.back(), false);
        session.undo();
    }
    state.counters["move_cpu_median_us"] = varnel::bench::median(processorMoves) * 1e6;
    state.counters["move_cpu_p99_us"] = percentile(processorMoves, 0.99) * 1e6;
}
BENCHMARK(BM_PatternedMirroredStrokeMove)->Unit(benchmark::kMillisecond);

// The same stroke in the window: the editor as it opens on a 1366 x 768
// screen, zoomed to 32x about its middle, so that the canvas is many times
// larger than the view. The scribble crosses the part in view; each move is
// the event and its repaint, in processor time. Qt paints only what is in
// view of what the session reports changed (the mirrors report the whole
// doodle): the largest area painted for one move is reported beside the
// view's own.
void BM_PatternedMirroredStrokeInWindow(benchmark::State& state) {
    varnel::DoodleEditor editor{varnel::Doodle{}};
    editor.fitToScreenArea(QRect(0, 0, 1366, 728));
    editor.show();
    QApplication::processEvents();
    varnel::DoodleCanvas& canvas = *editor.canvas();
    auto* zoomIn = editor.findChild<QAction*>(QStringLiteral("zoomIn"));
    while (zoomIn != nullptr && canvas.zoom() < kBigZoom) {
        zoomIn->trigger();
        QApplication::processEvents();
    }
    if (canvas.zoom() != kBigZoom) return state.SkipWithError("the editor does not zoom to 32x");
    useHeaviestBrush(editor.session());

    const QRect view = canvas.visibleRegion().boundingRect();
    if (view.isEmpty() || view == canvas.rect()) return state.SkipWithError("the canvas is not larger than its view");
    std::vector<QPoint> stroke;
    for (const QPoint& at : strokePoints(1)) {
        // The scribble's shape, stretched over the part in view.
        stroke.emplace_back(view.left() + at.x() * (view.width() - 1) / (varnel::kDoodleWidth - 1),
                            view.top() + at.y() * (view.height() - 1) / (varnel::kDoodleHeight - 1));
    }
    struct PaintedArea : QObject {
        std::int64_t largest = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                const QRect painted = static_cast<QPaintEvent*>(event)->rect();
                largest = std::max(largest, std::int64_t{painted.width()} * painted.height());
            }
            return false;
        }
    } painted;
    canvas.installEventFilter(&painted);

    std::vector<double> processorMoves;
    for (auto _ : state) {
        send(canvas, QEvent::MouseButtonPress, stroke.front(), Qt::LeftButton);
        QApplication::processEvents();
        for (const QPoint& at : stroke) {
            const double processorBefore = threadSeconds();
            send(canvas, QEvent::MouseMove, at, Qt::LeftButton);
            QApplication::processEvents();
            processorMoves.push_back(threadSeconds() - processorBefore);
        }
        send(canvas, QEvent::MouseButtonRelease, stroke.back(), Qt::NoButton);
        editor.session().undo();
        canvas.showChanges();
        QApplication::processEvents();
    }
    canvas.removeEventFilter(&painted);
    state.counters["move_cpu_median_us"] = varnel::bench::median(processorMoves) * 1e6;
    state.counters["move_cpu_p99_us"] = percentile(processorMoves, 0.99) * 1e6;
    state.counters["view_px"] = double(std::int64_t{view.width()} * view.height());
    state.counters["largest_paint_px"] = double(painted.largest);
    state.counters["canvas_px"] = double(std::int64_t{canvas.width()} * canvas.height());
}
BENCHMARK(BM_PatternedMirroredStrokeInWindow)->Unit(benchmark::kMillisecond);

// A fill of the whole empty doodle in the checker pattern, one step each.
void BM_PatternFillWholeDoodle(benchmark::State& state) {
    varnel::EditSession session;
    session.setTool(varnel::EditTool::Fill);
    varnel::ToolOptions options;
    options.pattern = *varnel::drawPatternNamed("checker");
    session.setOptions(options);
    for (auto _ : state) {
        session.press({96, 32}, 1, false);
        session.release({96, 32}, false);
        benchmark::DoNotOptimize(session.doodle());
        state.PauseTiming();
        session.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PatternFillWholeDoodle)->Unit(benchmark::kMicrosecond);

void BM_WholeCanvasRepaint(benchmark::State& state) {
    ShownEditor shown;
    if (!shown.wholeCanvasShown()) state.SkipWithError("the canvas is not all in view");
    for (auto _ : state) shown.canvas.repaint();
}
BENCHMARK(BM_WholeCanvasRepaint)->Unit(benchmark::kMicrosecond);

// A key typed at the end of a text field that holds all it can take, at
// the largest size: the text placed at the doodle's left edge is drawn anew.
void BM_KeyInAFullTextField(benchmark::State& state) {
    ShownEditor shown;
    shown.editor.findChild<QAction*>(QStringLiteral("text"))->trigger();
    send(shown.canvas, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
    send(shown.canvas, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
    shown.editor.findChild<QSpinBox*>(QStringLiteral("textSize"))->setValue(64);
    auto* field = shown.editor.findChild<QLineEdit*>(QStringLiteral("text"));
    const QString full = QStringLiteral("W").repeated(field->maxLength() - 1);
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(full);
        QApplication::processEvents();
        state.ResumeTiming();
        field->insert(QStringLiteral("W"));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeyInAFullTextField)->Unit(benchmark::kMillisecond);

void BM_EditorOpens(benchmark::State& state) {
    for (auto _ : state) {
        varnel::DoodleEditor editor{varnel::Doodle{}};
        editor.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorOpens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return varnel::bench::runWindowBenchmarks(argc, argv); }
