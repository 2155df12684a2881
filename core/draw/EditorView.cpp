#include "draw/EditorView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace varnel {

namespace {

std::int64_t floorDivide(std::int64_t value, std::int64_t by) {
    const std::int64_t quotient = value / by;
    return value % by != 0 && value < 0 ? quotient - 1 : quotient;
}

// The canvas's edge in a view of one dimension: centred when it fits,
// else no gap at either end.
int placedEdge(int edge, int canvas, int view) {
    if (canvas <= view) return (view - canvas) / 2;
    return std::clamp(edge, view - canvas, 0);
}

// The new edge keeping the pixel under the anchor where it is: the canvas
// point under the anchor, scaled by newZoom / zoom and rounded down, falls
// inside the same doodle pixel.
int anchoredEdge(int edge, int zoom, int newZoom, int anchor) {
    const std::int64_t under = std::int64_t{anchor} - edge;
    return anchor - static_cast<int>(floorDivide(under * newZoom, zoom));
}

}  // namespace

int clampedZoom(int zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

int nearestZoomStep(double zoom) {
    int nearest = kZoomSteps[0];
    for (const int step : kZoomSteps) {
        if (std::abs(step - zoom) < std::abs(nearest - zoom)) nearest = step;
    }
    return nearest;
}

int nextZoomIn(int zoom) {
    const auto* step = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
    return step != std::end(kZoomSteps) ? *step : kMaxZoom;
}

int nextZoomOut(int zoom) {
    const auto* step = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
    return step != std::begin(kZoomSteps) ? *std::prev(step) : kMinZoom;
}

int fitZoom(int availableWidth, int availableHeight) {
    const int zoom = std::min(availableWidth / kDoodleWidth, availableHeight / kDoodleHeight);
    return clampedZoom(zoom);
}

ViewPlacement placedInView(ViewPlacement placement, int viewWidth, int viewHeight) {
    return {placement.zoom, placedEdge(placement.x, kDoodleWidth * placement.zoom, viewWidth),
            placedEdge(placement.y, kDoodleHeight * placement.zoom, viewHeight)};
}

ViewPlacement zoomAbout(ViewPlacement placement, int newZoom, int anchorX, int anchorY, int viewWidth, int viewHeight) {
    newZoom = clampedZoom(newZoom);
    const ViewPlacement anchored{newZoom, anchoredEdge(placement.x, placement.zoom, newZoom, anchorX),
                                 anchoredEdge(placement.y, placement.zoom, newZoom, anchorY)};
    return placedInView(anchored, viewWidth, viewHeight);
}

int mirrorLineAt(double position, double zoom, int size) {
    const double halves = 2 * position / zoom;
    if (std::isnan(halves)) return size;
    // Clamped before rounding: a pointer far off the doodle stays a number.
    return static_cast<int>(std::floor(std::clamp(halves, 1.0, 2.0 * size - 1) + 0.5));
}

}  // namespace varnel
