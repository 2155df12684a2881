/*
 * Checks fitOptions, which chooses a scale and offsets so a whole picture fits the 192 x 64 doodle
 * while keeping the caller's thresholds. It also checks zoomPositionNearest, which maps a scale
 * back to a slider position. Expected scales are the smaller of 192 / width and 64 / height. The
 * fit is also confirmed by sampling each doodle column and row through sampleCoordinate.
 */
#include <gtest/gtest.h>

#include "convert/PictureFit.hpp"

namespace varnel {
namespace {

// The doodle columns (or rows) of 0..limit-1 whose samples fall inside a
// picture extent: first and last, or -1 when none does.
std::pair<int, int> insideRun(int limit, std::int32_t offset, float scale, int extent) {
    // The offset is added in 64 bits, so extreme offsets cannot overflow. Only the ends are kept,
    // not whether the run has gaps.
    int first = -1;
    int last = -1;
    for (int at = 0; at < limit; ++at) {
        const auto sample = sampleCoordinate(std::int64_t{at} + offset, scale);
        if (sample && *sample >= 0 && *sample < extent) {
            if (first < 0) first = at;
            last = at;
        }
    }
    return {first, last};
}

TEST(PictureFit, ScaleAndOffsetsOfTheWholePicture) {
    const struct {
        const char* what;
        int width, height;
        float scale;
        std::int32_t offsetX, offsetY;
    } cases[] = {
        // 192 / 1000 rounds up to a float just above 0.192: 1000 columns
        // then cover a hair more than 192, and the offset floors to 1.
        {"wide", 1000, 100, 0.192f, 1, -22},
        {"tall", 100, 1000, 0.064f, -92, 1},
        {"phone photo", 4000, 3000, 0.0213333331f, -53, 0},
        {"exactly the doodle", 192, 64, 1.0f, 0, 0},
        {"tiny", 1, 1, 64.0f, -64, 0},
        {"tiny, wider than high", 3, 2, 32.0f, -48, 0},
        {"small, odd sizes", 7, 5, 12.8f, -51, 1},
        {"one row", 200000, 1, 0.00096f, 0, -31},
        {"one column", 1, 100000, 0.00064f, -95, 0},
    };
    // Worked: 4000 x 3000 gives min(192 / 4000, 64 / 3000) = 0.021333. At that scale, 4000 columns
    // cover about 85.3 doodle columns, leaving about 53.3 on each side, hence offsetX -53. For 1 x
    // 1 the scale is min(192, 64) = 64, leaving 64 columns on each side.
    for (const auto& c : cases) {
        ConversionOptions options;
        options.thresholdLow = 100;
        options.thresholdHigh = 300;
        const ConversionOptions fitted = fitOptions(options, c.width, c.height);
        EXPECT_EQ(fitted.scale, c.scale) << c.what;
        EXPECT_EQ(fitted.offsetX, c.offsetX) << c.what;
        EXPECT_EQ(fitted.offsetY, c.offsetY) << c.what;
        EXPECT_EQ(fitted.thresholdLow, 100) << c.what;
        EXPECT_EQ(fitted.thresholdHigh, 300) << c.what;
    }
}

TEST(PictureFit, AShrunkPictureFillsOneSideAndIsCentredOnTheOther) {
    const struct {
        int width, height;
    } cases[] = {{1000, 100}, {100, 1000}, {4000, 3000}, {3000, 4000}, {193, 65}, {1920, 1080}, {577, 64}};
    for (const auto& c : cases) {
        const ConversionOptions fitted = fitOptions({}, c.width, c.height);
        ASSERT_LE(fitted.scale, 1.0f);
        const auto [left, right] = insideRun(kDoodleWidth, fitted.offsetX, fitted.scale, c.width);
        const auto [top, bottom] = insideRun(kDoodleHeight, fitted.offsetY, fitted.scale, c.height);
        // Left margin minus right margin. Staying within one either way means the picture is
        // centred to the pixel.
        const int marginsX = left - (kDoodleWidth - 1 - right);
        const int marginsY = top - (kDoodleHeight - 1 - bottom);
        // One axis must be covered from edge to edge, and the other axis carries the margins.
        EXPECT_TRUE((left == 0 && right == kDoodleWidth - 1) || (top == 0 && bottom == kDoodleHeight - 1))
            << c.width << " x " << c.height;
        EXPECT_LE(std::abs(marginsX), 1) << c.width << " x " << c.height << ": columns " << left << " to " << right;
        EXPECT_LE(std::abs(marginsY), 1) << c.width << " x " << c.height << ": rows " << top << " to " << bottom;
    }
}

TEST(PictureFit, ZoomPositionNearestTheScale) {
    const struct {
        float scale;
        int position;
    } cases[] = {
        {1.0f, 100},  {10.0f, 200}, {0.1f, 0}, {scaleOfZoomPosition(37), 37}, {scaleOfZoomPosition(163), 163},
        {0.0213f, 0}, {64.0f, 200},  // beyond the slider: its end
    };
    // Scales beyond the slider's range land on its ends, position 0 or 200.
    for (const auto& c : cases) EXPECT_EQ(zoomPositionNearest(c.scale), c.position) << c.scale;
}

}  // namespace
}  // namespace varnel
