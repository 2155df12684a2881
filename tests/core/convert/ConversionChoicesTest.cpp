/*
 * Tests ConversionChoices, the state the conversion dialog edits: thresholds, zoom position and
 * its label, picture offsets, the method with its tone and sampling. Each test starts from a fresh
 * object, applies the dialog's calls in order and reads the result back through options(),
 * method() and the label getters. Zoom positions map to scales through scaleOfZoomPosition.
 * Pinches are checked with the offset scaled about the fingers, and offsets are checked to
 * saturate at 32-bit limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>
#include <limits>

#include "convert/ConversionChoices.hpp"

namespace varnel {
namespace {

TEST(ConversionChoices, StartFromTheMethodsOwnThresholdsAndTheTemplateZoomLabel) {
    const ConversionChoices rule;
    EXPECT_EQ(rule.options(), ConversionOptions{});
    EXPECT_EQ(rule.zoomPosition(), 100);
    EXPECT_EQ(rule.zoomLabel(), "100%");
    EXPECT_EQ(rule.gammaLabel(), "1.00");
    EXPECT_FALSE(rule.samplesAreas());

    MethodOptions remembered;
    remembered.method = ConversionMethod::Atkinson;
    remembered.tone.gamma = 1.234;  // between two positions of the gamma trackbar
    remembered.tone.contrast = 300;
    const ConversionChoices atkinson(remembered);
    EXPECT_EQ((ThresholdRange{atkinson.options().thresholdLow, atkinson.options().thresholdHigh}),
              (ThresholdRange{0, 765}));
    // 1.234 lands on gamma position 123, and the gamma read back is that position's value, 1.23,
    // so a restored gamma matches its trackbar step.
    EXPECT_EQ(atkinson.gammaPosition(), 123);
    EXPECT_EQ(atkinson.method().tone.gamma, 1.23);
    // A remembered contrast outside the range is held to its end, 300 to 100.
    EXPECT_EQ(atkinson.method().tone.contrast, 100);
    EXPECT_TRUE(atkinson.samplesAreas());
}

// Each case's changes run in order on a fresh object, then every listed field is compared, with
// `what` naming the failing case.
TEST(ConversionChoices, EachChangeAsTheDialogMakesIt) {
    using Change = std::function<void(ConversionChoices&)>;
    const struct {
        const char* what;
        std::vector<Change> changes;
        std::int32_t low, high, offsetX, offsetY;
        // The zoom trackbar is exponential in these cases: position 100 is 100% and 200 is 1000%,
        // so 101 gives 10^0.01, about 102.33%, and 130 gives 10^0.3, about 199.53%.
        int zoomPosition;
        // Only the untouched default reads "100%"; after resetZoom the same scale shows two
        // decimals. After fit the label shows fit's own scale, 192 / 384 = 50.00%, while the
        // position is only the nearest one, 70.
        const char* zoomLabel;
        ConversionMethod method;
        bool areas;
        // clang-format off
    } cases[] = {
        {"low pushes high", {[](auto& c) { c.setThresholdLow(600); }}, 600, 600, 0, 0, 100, "100%",
         ConversionMethod::Thresholds, false},
        {"high pushes low", {[](auto& c) { c.setThresholdHigh(100); }}, 100, 100, 0, 0, 100, "100%",
         ConversionMethod::Thresholds, false},
        {"equal thresholds allowed", {[](auto& c) { c.setThresholdLow(512); }}, 512, 512, 0, 0, 100, "100%",
         ConversionMethod::Thresholds, false},
        {"thresholds held in range", {[](auto& c) { c.setThresholdHigh(900); }, [](auto& c) { c.setThresholdLow(-5); }},
         0, 768, 0, 0, 100, "100%", ConversionMethod::Thresholds, false},
        {"zoom", {[](auto& c) { c.setZoomPosition(101); }}, 256, 512, 0, 0, 101, "102.33%",
         ConversionMethod::Thresholds, false},
        {"zoom reset shows two decimals", {[](auto& c) { c.resetZoom(); }}, 256, 512, 0, 0, 100, "100.00%",
         ConversionMethod::Thresholds, false},
        {"zoom held in range", {[](auto& c) { c.setZoomPosition(250); }}, 256, 512, 0, 0, 200, "1000.00%",
         ConversionMethod::Thresholds, false},
        {"drag and move reset",
         {[](auto& c) { c.moveBy(-10, -5); }, [](auto& c) { c.moveBy(3, 2); }}, 256, 512, -7, -3, 100, "100%",
         ConversionMethod::Thresholds, false},
        {"move reset keeps the rest",
         {[](auto& c) { c.setZoomPosition(130); }, [](auto& c) { c.moveBy(4, 4); }, [](auto& c) { c.resetOffset(); }},
         256, 512, 0, 0, 130, "199.53%", ConversionMethod::Thresholds, false},
        {"fit: scale, offsets and the nearest zoom position", {[](auto& c) { c.fit(384, 64); }}, 256, 512, 0, -16, 70,
         "50.00%", ConversionMethod::Thresholds, false},
        {"a method moves untouched thresholds to its own, with its sampling",
         {[](auto& c) { c.setMethod(ConversionMethod::FloydSteinberg); }}, 0, 765, 0, 0, 100, "100%",
         ConversionMethod::FloydSteinberg, true},
        {"and back", {[](auto& c) { c.setMethod(ConversionMethod::Ordered); },
                      [](auto& c) { c.setMethod(ConversionMethod::Thresholds); }},
         256, 512, 0, 0, 100, "100%", ConversionMethod::Thresholds, false},
        {"thresholds the user set stay",
         {[](auto& c) { c.setThresholdLow(300); }, [](auto& c) { c.setMethod(ConversionMethod::Atkinson); }}, 300,
         512, 0, 0, 100, "100%", ConversionMethod::Atkinson, true},
        {"sampling chosen for a method, dropped with it",
         {[](auto& c) { c.setAreaSampling(true); }, [](auto& c) { c.setMethod(ConversionMethod::BlueNoise); },
          [](auto& c) { c.setAreaSampling(false); }},
         0, 765, 0, 0, 100, "100%", ConversionMethod::BlueNoise, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A fresh object per case keeps one case's changes out of the next.
        ConversionChoices choices;
        for (const Change& change : c.changes) change(choices);
        EXPECT_EQ(choices.options().thresholdLow, c.low) << c.what;
        EXPECT_EQ(choices.options().thresholdHigh, c.high) << c.what;
        EXPECT_EQ(choices.options().offsetX, c.offsetX) << c.what;
        EXPECT_EQ(choices.options().offsetY, c.offsetY) << c.what;
        EXPECT_EQ(choices.zoomPosition(), c.zoomPosition) << c.what;
        EXPECT_EQ(choices.zoomLabel(), c.zoomLabel) << c.what;
        EXPECT_EQ(choices.method().method, c.method) << c.what;
        EXPECT_EQ(choices.samplesAreas(), c.areas) << c.what;
    }
}

TEST(ConversionChoices, SamplingTheMethodsOwnIsNoChoiceOfItsOwn) {
    ConversionChoices choices;
    choices.setAreaSampling(false);
    // Turning area sampling off stores no choice at all rather than Nearest, so the method's own
    // sampling applies.
    EXPECT_FALSE(choices.method().resampling.has_value());
    choices.setAreaSampling(true);
    EXPECT_EQ(choices.method().resampling, Resampling::Area);
}

TEST(ConversionChoices, ToneControlsHeldInTheirRanges) {
    ConversionChoices choices;
    // Gamma positions are hundredths, held to 0.5 through 2.5: 150 is 1.5, 10 rises to 0.5 and 999
    // falls to 2.5.
    for (const auto& [position, gamma, label] : {std::tuple{150, 1.5, "1.50"}, {10, 0.5, "0.50"}, {999, 2.5, "2.50"}}) {
        choices.setGammaPosition(position);
        EXPECT_EQ(choices.method().tone.gamma, gamma);
        EXPECT_EQ(choices.gammaLabel(), label);
    }
    // Contrast is held to -100 through 100.
    for (const auto& [contrast, held] : {std::pair{30, 30}, {-101, -100}, {101, 100}}) {
        choices.setContrast(contrast);
        EXPECT_EQ(choices.method().tone.contrast, held);
    }
    choices.setInvert(true);
    EXPECT_TRUE(choices.method().tone.invert);
}

// Picture x under doodle x: (x + offset) / scale.
TEST(ConversionChoices, APinchZoomsAndMovesThePictureWithTheFingers) {
    const struct {
        const char* what;
        double factor, fromX, fromY, toX, toY;
        int zoomPosition;
        // Offsets scale about the fingers with the zoom actually reached. Moving from (40, 20) to
        // (30, 25) gives 30 + 10 = 40 and -10 - 5 = -15. When clamped to position 0 (scale 0.1)
        // the start (30, -10) becomes (3, -1), and at position 200 (scale 10) it becomes (300,
        // -100).
        std::int32_t offsetX, offsetY;
    } cases[] = {
        {"fingers still", 1.0, 40, 20, 40, 20, 100, 30, -10},
        {"moved together: the picture follows", 1.0, 40, 20, 30, 25, 100, 40, -15},
        // Picture point (70, 10) stays under (40, 20): 70 * 10^0.5 - 40.
        {"spread apart about a point", 3.1623, 40, 20, 40, 20, 150, 181, 12},
        {"pinched to less than the smallest zoom", 0.0001, 0, 0, 0, 0, 0, 3, -1},
        {"spread past the largest zoom", 1e6, 0, 0, 0, 0, 200, 300, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConversionChoices choices;
        // A nonzero starting offset, so each case shows how the pinch carries it.
        choices.moveBy(30, -10);
        choices.beginPinch();
        // Measured from the start each time, a long pinch does not drift.
        for (int move = 0; move < 3; ++move) choices.pinchTo(c.factor, c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(choices.zoomPosition(), c.zoomPosition);
        // The scale is snapped to the trackbar position reached, not left at the raw factor.
        EXPECT_EQ(choices.options().scale, scaleOfZoomPosition(c.zoomPosition));
        EXPECT_EQ(choices.options().offsetX, c.offsetX);
        EXPECT_EQ(choices.options().offsetY, c.offsetY);
        // Any pinch leaves the untouched "100%" label behind, even when the fingers stay still and
        // the position remains 100.
        EXPECT_NE(choices.zoomLabel(), "100%");
    }
}

TEST(ConversionChoices, OffsetsStayWithin32Bits) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    ConversionChoices choices;
    choices.moveBy(kMax, 0);
    // Dragging past the largest offset saturates at kMax instead of wrapping. Two equal calls
    // giving -5 show that draggedBy does not add into the held offset.
    EXPECT_EQ(choices.draggedBy(5, -5).offsetX, kMax);
    EXPECT_EQ(choices.draggedBy(5, -5).offsetY, -5);
    // An int below the 32-bit range is held to the int32 minimum, and x stays at its maximum.
    choices.moveBy(10, std::numeric_limits<int>::min());
    EXPECT_EQ(choices.options().offsetX, kMax);
    EXPECT_EQ(choices.options().offsetY, std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace varnel
