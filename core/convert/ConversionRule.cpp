#include "convert/ConversionRule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

PictureRect SampledRegion(int width, int height, const ConversionOptions& options) {
    // The first and last picture column (or row) sampled, found with the
    // very test the conversion makes; {0, -1} when none is.
    const auto span = [&options](std::int32_t offset, int count, int limit) {
        std::pair<int, int> range{limit, -1};
        for (int i = 0; i < count; ++i) {
            const int at = SampleInside(std::int64_t{i} + offset, options.scale, limit);
            if (at < 0) continue;
            range.first = std::min(range.first, at);
            range.second = std::max(range.second, at);
        }
        return range.second < 0 ? std::pair{0, -1} : range;
    };
    const auto [left, right] = span(options.offsetX, kDoodleWidth, width);
    const auto [top, bottom] = span(options.offsetY, kDoodleHeight, height);
    if (right < 0 || bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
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
        rows[y] = sy >= 0 ? reinterpret_cast<const std::uint32_t*>(picture.bits +
                                                                   picture.bytesPerLine * (sy - picture.originY))
                          : nullptr;
    }
    // The pixel for every brightness sum and parity of x + y, at
    // 2 * sum + parity: no branch on the picture's content.
    constexpr int kOutsideSum = 765;
    std::array<std::uint8_t, 2 * (kOutsideSum + 1)> pixelOf{};
    const int low = std::clamp(options.thresholdLow, 0, kOutsideSum + 1);
    const int high = std::clamp(options.thresholdHigh, low, std::max(low, kOutsideSum + 1));
    std::fill(pixelOf.begin(), pixelOf.begin() + 2 * low, std::uint8_t{1});
    for (int sum = low; sum < high; ++sum) pixelOf[2 * sum + 1] = 1;

    // Column by column, as the doodle is stored. The 64 sampled rows of a
    // column stay in the cache for the next column, which mostly samples
    // the same or the neighbouring picture column.
    static_assert(kDoodleHeight % 2 == 0);
    for (int x = 0; x < kDoodleWidth; ++x) {
        std::uint8_t* out = &doodle.pixels[Doodle::IndexOf(x, 0)];
        const int sx = columns[x] - picture.originX;
        // Rows alternate in parity: even rows take one half of the table, odd the other.
        const std::uint8_t* evenRows = pixelOf.data() + (x & 1);
        const std::uint8_t* oddRows = pixelOf.data() + ((x & 1) ^ 1);
        if (columns[x] < 0) {
            for (int y = 0; y < kDoodleHeight; y += 2) {
                out[y] = evenRows[2 * kOutsideSum];
                out[y + 1] = oddRows[2 * kOutsideSum];
            }
            continue;
        }
        const auto sumAt = [sx, &rows](int y) {
            return rows[y] != nullptr ? BrightnessSum(rows[y][sx]) : kOutsideSum;
        };
        for (int y = 0; y < kDoodleHeight; y += 2) {
            out[y] = evenRows[2 * sumAt(y)];
            out[y + 1] = oddRows[2 * sumAt(y + 1)];
        }
    }
}

}  // namespace varnel
