#pragma once

#include "doodle/Doodle.hpp"

namespace varnel {

// How the editors show the doodle: magnified by a whole factor, one square
// of zoom x zoom screen pixels per doodle pixel, on a canvas that scrolls
// inside a view of the window or the page. The window and the page follow
// these rules alike.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 32;
// The grid shows from this zoom up, where it leaves the pixels room.
inline constexpr int kGridFromZoom = 6;

// The zooms that zooming in and out step through: close steps where a step
// changes much, wider ones where it changes little.
inline constexpr int kZoomSteps[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32};

int clampedZoom(int zoom);
// The next step above the zoom, or below it; the ends stay where they are.
// A zoom between steps goes to the step beside it.
int nextZoomIn(int zoom);
int nextZoomOut(int zoom);
// The step nearest to any zoom, a pinch's say; the lower of two as near.
int nearestZoomStep(double zoom);
// The largest zoom at which the whole doodle fits an area of the size given
// in screen pixels; kMinZoom when even that does not fit.
int fitZoom(int availableWidth, int availableHeight);

// The canvas in its view: the zoom, and where the canvas's top left lies in
// the view's coordinates (negative once it is scrolled).
struct ViewPlacement {
    int zoom = 1;
    int x = 0;
    int y = 0;

    friend bool operator==(const ViewPlacement&, const ViewPlacement&) = default;
};

// The placement held to the view: a canvas narrower than the view stands in
// its middle, one wider leaves no gap at either side; the same down.
ViewPlacement placedInView(ViewPlacement placement, int viewWidth, int viewHeight);

// The placement after zooming to newZoom with the doodle pixel under the
// anchor (a point of the view) kept under it, held to the view, which has
// the size given at the new zoom. The keys anchor at the view's middle.
ViewPlacement zoomAbout(ViewPlacement placement, int newZoom, int anchorX, int anchorY, int viewWidth, int viewHeight);

// A point of the canvas in screen pixels from its top left, and the screen
// pixels a doodle pixel takes there. Fractions are allowed: a page's canvas
// is often scaled by no whole factor.
struct CanvasPointer {
    double x = 0;
    double y = 0;
    double zoom = 1;
};

// Where a mirror's line goes for a pointer `position` screen pixels along a
// doodle `size` pixels long shown at `zoom`: the nearest half pixel, so that
// the line lies between two pixels or through the middle of one, kept
// inside the doodle (1 ... 2 size - 1). The doodle's middle for no number.
int mirrorLineAt(double position, double zoom, int size);

}  // namespace varnel
