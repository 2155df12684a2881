#include "convert/PictureFit.hpp"

#include <cmath>
#include <cstdint>

namespace varnel {

namespace {

// A positive float as mantissa / 2^shift, the mantissa below 2^25.
struct ExactFloat {
    std::int64_t mantissa;
    int shift;
};

// The float nearest to numerator / denominator, ties to even, worked out in
// integers so that no intermediate rounding can move it. The numerator is
// at most 192, so the quotient is below 2^24 and only needs scaling up.
ExactFloat nearestFloat(std::uint64_t numerator, std::uint64_t denominator) {
    constexpr std::uint64_t kLow = std::uint64_t{1} << 23;
    int shift = 0;
    while ((numerator << shift) / denominator < kLow) ++shift;
    const std::uint64_t scaled = numerator << shift;
    std::uint64_t mantissa = scaled / denominator;
    const std::uint64_t twiceRest = 2 * (scaled % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (mantissa & 1) != 0)) ++mantissa;
    return {static_cast<std::int64_t>(mantissa), shift};
}

std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return numerator % denominator != 0 && numerator < 0 ? quotient - 1 : quotient;
}

// -floor((limit - extent * scale) / 2), with scale = mantissa / 2^shift:
// -floor((limit * 2^shift - extent * mantissa) / 2^(shift + 1)). Both
// products stay below 2^63: the shift is at most 49 for a quotient of at
// least 64 / (2^31 - 1), and extent * mantissa below 2^31 * 2^25.
// Nearest: -ceil(free / 2 - 1/2) = floor((2^shift - free) / 2^(shift + 1)).
std::int32_t centringOffset(int limit, int extent, const ExactFloat& scale, bool nearest) {
    const std::int64_t free = (std::int64_t{limit} << scale.shift) - std::int64_t{extent} * scale.mantissa;
    if (nearest) {
        return static_cast<std::int32_t>(
            floorDivide((std::int64_t{1} << scale.shift) - free, std::int64_t{1} << (scale.shift + 1)));
    }
    return static_cast<std::int32_t>(-floorDivide(free, std::int64_t{1} << (scale.shift + 1)));
}

}  // namespace

ConversionOptions fitOptions(ConversionOptions options, int width, int height, ConversionMethod method) {
    // 192 / width against 64 / height, compared exactly.
    const bool widthBinds = std::int64_t{kDoodleWidth} * height <= std::int64_t{kDoodleHeight} * width;
    const ExactFloat scale = widthBinds ? nearestFloat(kDoodleWidth, static_cast<std::uint64_t>(width))
                                        : nearestFloat(kDoodleHeight, static_cast<std::uint64_t>(height));
    options.scale = std::ldexp(static_cast<float>(scale.mantissa), -scale.shift);
    const bool nearest = method != ConversionMethod::Thresholds;
    options.offsetX = centringOffset(kDoodleWidth, width, scale, nearest);
    options.offsetY = centringOffset(kDoodleHeight, height, scale, nearest);
    return options;
}

int zoomPositionNearest(float scale) {
    const double position = kZoomPositionOne + 100.0 * std::log10(static_cast<double>(scale));
    if (!(position > kZoomPositionMin)) return kZoomPositionMin;
    if (position > kZoomPositionMax) return kZoomPositionMax;
    return static_cast<int>(std::lround(position));
}

}  // namespace varnel
