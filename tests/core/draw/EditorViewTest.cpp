#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "draw/EditorView.hpp"

namespace varnel {
namespace {

int floorDivide(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

TEST(EditorViewTest, ZoomStepsRunFromOneToThirtyTwo) {
    struct Case {
        int zoom, in, out;
    };
    const Case cases[] = {
        {1, 2, 1}, {2, 3, 1}, {5, 6, 4}, {6, 8, 5}, {7, 8, 6}, {8, 10, 6}, {24, 32, 20}, {32, 32, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextZoomIn(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(nextZoomOut(c.zoom), c.out) << c.zoom;
    }
    EXPECT_EQ(clampedZoom(0), kMinZoom);
    EXPECT_EQ(clampedZoom(40), kMaxZoom);

    //   zoom, nearest step
    const std::pair<double, int> nearest[] = {{0.2, 1}, {1.4, 1},   {6.9, 6},   {7, 6},
                                              {7.1, 8}, {13.9, 12}, {14.1, 16}, {90, 32}};
    for (const auto& [zoom, step] : nearest) EXPECT_EQ(nearestZoomStep(zoom), step) << zoom;
}

TEST(EditorViewTest, FitZoomIsTheLargestWholeZoomThatFits) {
    struct Case {
        int width, height, zoom;
    };
    const Case cases[] = {
        {1880, 700, 9},     // the width binds
        {1880, 575, 8},     // the height binds: 9 x 64 = 576
        {1152, 384, 6},     // exactly
        {1151, 384, 5},     //
        {100, 30, 1},       // not even the real size fits
        {10000, 5000, 32},  // no further than the largest zoom
    };
    for (const Case& c : cases) EXPECT_EQ(fitZoom(c.width, c.height), c.zoom) << c.width << " x " << c.height;
}

TEST(EditorViewTest, ACanvasSmallerThanTheViewIsCentredOneLargerLeavesNoGap) {
    // 192 x 64 at zoom 2 is 384 x 128.
    EXPECT_EQ(placedInView({2, -50, 70}, 500, 200), (ViewPlacement{2, 58, 36}));
    EXPECT_EQ(placedInView({2, 30, -10}, 300, 100), (ViewPlacement{2, 0, -10}));
    EXPECT_EQ(placedInView({2, -200, -100}, 300, 100), (ViewPlacement{2, -84, -28}));
}

TEST(EditorViewTest, ZoomKeepsThePixelUnderTheAnchor) {
    // A view of 600 x 300 over a canvas scrolled somewhere: every anchor, in
    // and out, wherever the canvas still covers the view after the zoom.
    constexpr int kViewWidth = 600;
    constexpr int kViewHeight = 300;
    struct Case {
        ViewPlacement before;
        int newZoom;
    };
    const Case cases[] = {
        {{4, -37, -11}, 8}, {{4, 0, 0}, 32}, {{8, -700, -150}, 5}, {{6, -252, -50}, 24}, {{32, -3001, -900}, 6},
    };
    for (const Case& c : cases) {
        for (int ax = 0; ax < kViewWidth; ax += 7) {
            for (int ay = 0; ay < kViewHeight; ay += 5) {
                const ViewPlacement after = zoomAbout(c.before, c.newZoom, ax, ay, kViewWidth, kViewHeight);
                ASSERT_EQ(after.zoom, c.newZoom);
                ASSERT_EQ(after, placedInView(after, kViewWidth, kViewHeight));
                // Where the canvas met an edge of the view, the edge held it.
                if (after.x != 0 && after.x != kViewWidth - kDoodleWidth * after.zoom) {
                    EXPECT_EQ(floorDivide(ax - after.x, after.zoom), floorDivide(ax - c.before.x, c.before.zoom));
                }
                if (after.y != 0 && after.y != kViewHeight - kDoodleHeight * after.zoom) {
                    EXPECT_EQ(floorDivide(ay - after.y, after.zoom), floorDivide(ay - c.before.y, c.before.zoom));
                }
            }
        }
    }
}

TEST(EditorViewTest, AMirrorsLineGoesToTheNearestHalfPixelInsideTheDoodle) {
    struct Case {
        double position, zoom;
        int size, line;
    };
    const Case cases[] = {
        {34, 8, 192, 9},            // the middle of pixel 4 at 8 x: through it
        {32, 8, 192, 8},            // its left edge: between pixels 3 and 4
        {33.9, 8, 192, 8},          // nearer the edge than the middle
        {34.1, 8, 192, 9},          //
        {38, 8, 192, 10},           // halfway between two: the farther one
        {100.5, 1, 64, 127},        // no further than the last pixel's middle ...
        {-40, 4, 192, 1},           // ... nor the first's
        {0, 4, 192, 1},             //
        {767, 4, 192, 383},         //
        {10.5, 1.75, 192, 12},      // a page shown at no whole zoom
        {1e300, 1, 192, 383},       // far off
        {5, 0, 192, 383},           // no zoom: infinitely far along
        {std::nan(""), 4, 64, 64},  // no number: the middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mirrorLineAt(c.position, c.zoom, c.size), c.line) << c.position << " at " << c.zoom;
    }
}

}  // namespace
}  // namespace varnel
