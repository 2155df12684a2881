/*
 * Holds the user's conversion choices: the ConversionOptions used by the rule (thresholds, scale,
 * offsets) and the MethodOptions (method, resampling, tone). Every setter clamps its input to its
 * range. The threshold setters keep low at or below high. The zoom is kept as a slider position
 * whose scale comes from scaleOfZoomPosition, and m_zoomSet records whether a zoom was ever
 * chosen. A pinch gesture must call beginPinch first, and each later pinchTo call is measured from
 * that saved start.
 */
#include "convert/ConversionChoices.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "convert/PictureFit.hpp"

namespace varnel {

namespace {

// Adds in 64 bits and clamps to the int32 range, so a drag past the ends stops at the limit
// instead of overflowing; for example 2147483600 moved by 100 gives 2147483647.
std::int32_t shifted(std::int32_t offset, int by) {
    const std::int64_t sum = std::int64_t{offset} + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Formats one double into a 32-byte buffer, which snprintf truncates if needed; for example
// "%.2f%%" with 150 gives "150.00%".
std::string printed(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Thresholds start at the method's defaults. Gamma and contrast go through their setters so the
// values in the method are clamped, and gamma is rounded to hundredths.
ConversionChoices::ConversionChoices(const MethodOptions& method) : m_method(method) {
    const ThresholdRange own = defaultThresholds(m_method.method);
    m_options.thresholdLow = own.low;
    m_options.thresholdHigh = own.high;
    setGammaPosition(gammaPosition());
    setContrast(m_method.tone.contrast);
}

// Returns the options as they would be after the drag without changing the stored ones; moveBy
// stores the result.
ConversionOptions ConversionChoices::draggedBy(int dx, int dy) const {
    ConversionOptions shown = m_options;
    shown.offsetX = shifted(shown.offsetX, dx);
    shown.offsetY = shifted(shown.offsetY, dy);
    return shown;
}

int ConversionChoices::gammaPosition() const {
    // Gamma 0.8 gives position 80.
    return kGammaRange.clamped(static_cast<int>(std::lround(m_method.tone.gamma * 100.0)));
}

std::string ConversionChoices::zoomLabel() const {
    // The label reads 100% until a zoom position is set or fit runs.
    if (!m_zoomSet) return "100%";
    return printed("%.2f%%", static_cast<double>(m_options.scale) * 100.0);
}

std::string ConversionChoices::gammaLabel() const { return printed("%.2f", m_method.tone.gamma); }

void ConversionChoices::setThresholdLow(int position) {
    m_options.thresholdLow = kThresholdRange.clamped(position);
    // Raising low past high pulls high up with it: with low 300 and high 400, setThresholdLow(500)
    // leaves both at 500.
    m_options.thresholdHigh = std::max(m_options.thresholdHigh, m_options.thresholdLow);
}

void ConversionChoices::setThresholdHigh(int position) {
    m_options.thresholdHigh = kThresholdRange.clamped(position);
    // Lowering high below low pulls low down, keeping low no greater than high.
    m_options.thresholdLow = std::min(m_options.thresholdLow, m_options.thresholdHigh);
}

void ConversionChoices::setZoomPosition(int position) {
    m_zoomPosition = kZoomRange.clamped(position);
    // The scale always comes from a clamped position, so it is one of the slider's values.
    m_options.scale = scaleOfZoomPosition(m_zoomPosition);
    m_zoomSet = true;
}

void ConversionChoices::resetZoom() { setZoomPosition(kZoomPositionOne); }

void ConversionChoices::resetOffset() {
    m_options.offsetX = 0;
    m_options.offsetY = 0;
}

void ConversionChoices::moveBy(int dx, int dy) { m_options = draggedBy(dx, dy); }

void ConversionChoices::fit(int width, int height) {
    // The scale that fitOptions computes is kept, while the slider moves to the nearest position,
    // so the two may differ slightly.
    m_options = fitOptions(m_options, width, height, m_method.method);
    m_zoomPosition = zoomPositionNearest(m_options.scale);
    m_zoomSet = true;
}

void ConversionChoices::beginPinch() { m_pinchStart = m_options; }

void ConversionChoices::pinchTo(double factor, double fromX, double fromY, double toX, double toY) {
    const double startScale = m_pinchStart.scale;
    // The start scale times the factor is snapped to the nearest slider position, and the scale is
    // then taken from that position.
    m_zoomPosition = zoomPositionNearest(static_cast<float>(startScale * factor));
    m_options.scale = scaleOfZoomPosition(m_zoomPosition);
    m_zoomSet = true;
    const double scale = m_options.scale;
    // Picture x = (doodle x + offset) / scale, the same picture point at both ends.
    const auto offsetFor = [&](std::int32_t startOffset, double from, double to) {
        // Keeps the picture point under the fingers fixed. For example, with start scale 1, start
        // offset 0, from 10, new scale 2 and to 10, the offset is 10, and (10 + 10) / 2 = 10 is
        // the same picture x as before.
        const double offset = std::round((from + startOffset) / startScale * scale - to);
        if (std::isnan(offset)) return startOffset;
        return static_cast<std::int32_t>(std::clamp(offset, double{std::numeric_limits<std::int32_t>::min()},
                                                    double{std::numeric_limits<std::int32_t>::max()}));
    };
    m_options.offsetX = offsetFor(m_pinchStart.offsetX, fromX, toX);
    m_options.offsetY = offsetFor(m_pinchStart.offsetY, fromY, toY);
}

void ConversionChoices::setMethod(ConversionMethod method) {
    const ThresholdRange before = defaultThresholds(m_method.method);
    m_method.method = method;
    // The new method's defaults replace the thresholds only if they still equal the old method's
    // defaults, so thresholds the user set are kept.
    if (ThresholdRange{m_options.thresholdLow, m_options.thresholdHigh} == before) {
        const ThresholdRange own = defaultThresholds(method);
        m_options.thresholdLow = own.low;
        m_options.thresholdHigh = own.high;
    }
    // An explicit resampling choice is dropped, so the new method's default applies.
    m_method.resampling.reset();
}

void ConversionChoices::setAreaSampling(bool area) {
    m_method.resampling = area ? Resampling::Area : Resampling::Nearest;
    // The method's own stays its own, should the method change.
    if (m_method.resampling == defaultResampling(m_method.method)) m_method.resampling.reset();
}

// The position is in hundredths: 120 gives gamma 1.20.
void ConversionChoices::setGammaPosition(int position) { m_method.tone.gamma = kGammaRange.clamped(position) / 100.0; }

void ConversionChoices::setContrast(int contrast) { m_method.tone.contrast = kContrastRange.clamped(contrast); }

void ConversionChoices::setInvert(bool invert) { m_method.tone.invert = invert; }

}  // namespace varnel
