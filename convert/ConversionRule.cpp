#include "convert/ConversionRule.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace varnel {

namespace {

constexpr std::uint32_t kOutsideColour = 0xFFFFFFu;

int BrightnessSum(std::uint32_t colour) {
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
}

std::uint8_t Classify(int sum, const ConversionOptions& options, int x, int y) {
    if (sum < options.thresholdLow) return 1;
    if (sum < options.thresholdHigh) return static_cast<std::uint8_t>((x + y) & 1);
    return 0;
}

// -1 for a sample outside [0, limit).
int SampleInside(std::int64_t numerator, float scale, int limit) {
    const std::optional<std::int32_t> at = SampleCoordinate(numerator, scale);
    return at && *at >= 0 && *at < limit ? *at : -1;
}

}  // namespace

float ScaleOfZoomPosition(int position) {
    const auto exponent = static_cast<float>((position - kZoomPositionOne) / 100.0);
    return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

std::optional<std::int32_t> SampleCoordinate(std::int64_t numerator, float scale) {
    const double quotient = static_cast<double>(numerator) / static_cast<double>(scale);
    // Written so that NaN fails too; the bounds are the open interval whose
    // truncation still fits 32 bits.
    if (!(quotient > -2147483649.0 && quotient < 2147483648.0)) return std::nullopt;
    return static_cast<std::int32_t>(quotient);
}

std::uint8_t ConvertImageToDoodle(const PictureView& picture, const ConversionOptions& options, int x,
                                  int y) {
    const int sx = SampleInside(std::int64_t{x} + options.offsetX, options.scale, picture.width);
    const int sy = SampleInside(std::int64_t{y} + options.offsetY, options.scale, picture.height);
    const std::uint32_t colour = sx >= 0 && sy >= 0 ? picture.ColourAt(sx, sy) : kOutsideColour;
    return Classify(BrightnessSum(colour), options, x, y);
}

void ConvertImageToDoodle(const PictureView& picture, const ConversionOptions& options, Doodle& doodle) {
    // A sample column depends only on x and a sample row only on y, so the
    // divisions are done once per column and row, not once per pixel.
    std::array<int, kDoodleWidth> columns{};
    for (int x = 0; x < kDoodleWidth; ++x) {
        columns[x] = SampleInside(std::int64_t{x} + options.offsetX, options.scale, picture.width);
    }
    std::array<const std::uint32_t*, kDoodleHeight> rows{};
    for (int y = 0; y < kDoodleHeight; ++y) {
        const int sy = SampleInside(std::int64_t{y} + options.offsetY, options.scale, picture.height);
        rows[y] = sy >= 0 ? reinterpret_cast<const std::uint32_t*>(picture.bits + picture.bytesPerLine * sy)
                          : nullptr;
    }
    // The pixel for every brightness sum, in bit 0 where x + y is even and in
    // bit 1 where it is odd: no branch on the picture's content.
    constexpr int kOutsideSum = 765;
    constexpr std::uint8_t kInk = 0b11, kOddInk = 0b10, kPaper = 0b00;
    std::array<std::uint8_t, kOutsideSum + 1> classes{};
    const auto clampSum = [](std::int32_t threshold) { return std::clamp(threshold, 0, kOutsideSum + 1); };
    const int low = clampSum(options.thresholdLow);
    const int high = std::max(low, clampSum(options.thresholdHigh));
    std::fill(classes.begin(), classes.begin() + low, kInk);
    std::fill(classes.begin() + low, classes.begin() + high, kOddInk);
    std::fill(classes.begin() + high, classes.end(), kPaper);

    // Row by row, so that the reads of a large picture stay close together.
    for (int y = 0; y < kDoodleHeight; ++y) {
        const std::uint32_t* row = rows[y];
        std::uint8_t* out = &doodle.pixels[Doodle::IndexOf(0, y)];
        for (int x = 0; x < kDoodleWidth; ++x) {
            const int sx = columns[x];
            const int sum = row != nullptr && sx >= 0 ? BrightnessSum(row[sx]) : kOutsideSum;
            out[x * kDoodleHeight] = static_cast<std::uint8_t>((classes[sum] >> ((x + y) & 1)) & 1);
        }
    }
}

}  // namespace varnel
