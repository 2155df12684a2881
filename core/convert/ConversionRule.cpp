#include "convert/ConversionRule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

// Defined as 0 from outside, the portable form is built on x86 too.
#if !defined(VARNEL_CLASSIFY_SSE2)
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define VARNEL_CLASSIFY_SSE2 1
#else
#define VARNEL_CLASSIFY_SSE2 0
#endif
#endif
#if VARNEL_CLASSIFY_SSE2
#include <emmintrin.h>
#endif

namespace varnel {

namespace {

constexpr std::uint32_t kOutsideColour = 0xFFFFFFu;
constexpr int kOutsideColumn = std::numeric_limits<int>::min();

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

// The rule's last step for a whole doodle column at once, with no branch on
// the picture's content: with SSE2 sixteen pixels at a time, elsewhere in a
// loop that compilers vectorise.
class ColumnClassifier {
public:
    // Sums from 0 to 765 compare with the thresholds as they do with the
    // thresholds held in 0 to 766, and in that range 16 bits hold everything.
    explicit ColumnClassifier(const ConversionOptions& options)
        : m_low(static_cast<std::int16_t>(std::clamp(options.thresholdLow, 0, kOutsideSum + 1))),
          m_high(static_cast<std::int16_t>(std::clamp(options.thresholdHigh, 0, kOutsideSum + 1))) {}

    void operator()(const std::array<std::uint32_t, kDoodleHeight>& colours, int x, std::uint8_t* out) const {
#if VARNEL_CLASSIFY_SSE2
        static_assert(kDoodleHeight % 16 == 0);
        const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
        const __m128i green = _mm_set1_epi32(0x0000FF00);
        const __m128i ones = _mm_set1_epi16(1);
        const __m128i low = _mm_set1_epi16(m_low);
        const __m128i high = _mm_set1_epi16(m_high);
        // Lane j of eight rows from a multiple of 8 is an ink square where x + j is odd.
        const __m128i inkSquares = (x & 1) == 0 ? _mm_set_epi16(-1, 0, -1, 0, -1, 0, -1, 0)
                                                : _mm_set_epi16(0, -1, 0, -1, 0, -1, 0, -1);
        const auto sumsOfFour = [&](int y) {
            const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours.data() + y));
            // Red and blue as two 16-bit lanes, added by the multiply-add.
            const __m128i redPlusBlue = _mm_madd_epi16(_mm_and_si128(colour, redBlue), ones);
            return _mm_add_epi32(redPlusBlue, _mm_srli_epi32(_mm_and_si128(colour, green), 8));
        };
        const auto inkOfEight = [&](int y) {
            const __m128i sums = _mm_packs_epi32(sumsOfFour(y), sumsOfFour(y + 4));
            const __m128i band = _mm_and_si128(_mm_cmplt_epi16(sums, high), inkSquares);
            return _mm_or_si128(_mm_cmplt_epi16(sums, low), band);
        };
        for (int y = 0; y < kDoodleHeight; y += 16) {
            const __m128i ink = _mm_packs_epi16(inkOfEight(y), inkOfEight(y + 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + y), _mm_and_si128(ink, _mm_set1_epi8(1)));
        }
#else
        std::array<std::uint8_t, kDoodleHeight> column;
        for (int y = 0; y < kDoodleHeight; ++y) {
            const int sum = BrightnessSum(colours[y]);
            const auto inkSquare = static_cast<unsigned>((x + y) & 1);
            column[y] = static_cast<std::uint8_t>(unsigned{sum < m_low} | (unsigned{sum < m_high} & inkSquare));
        }
        std::copy(column.begin(), column.end(), out);
#endif
    }

private:
    static constexpr int kOutsideSum = 765;
    std::int16_t m_low;
    std::int16_t m_high;
};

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
        const int sx = SampleInside(std::int64_t{x} + options.offsetX, options.scale, picture.width);
        columns[x] = sx >= 0 ? sx - picture.originX : kOutsideColumn;
    }
    // A quotient never turns back as the numerator grows, so the rows whose
    // samples lie inside the picture are one run, from firstRow to endRow.
    std::array<const std::uint32_t*, kDoodleHeight> rows{};
    int firstRow = kDoodleHeight;
    int endRow = kDoodleHeight;
    for (int y = 0; y < kDoodleHeight; ++y) {
        const int sy = SampleInside(std::int64_t{y} + options.offsetY, options.scale, picture.height);
        if (sy >= 0) {
            rows[y] = reinterpret_cast<const std::uint32_t*>(picture.bits +
                                                             picture.bytesPerLine * (sy - picture.originY));
            if (firstRow == kDoodleHeight) firstRow = y;
        } else if (firstRow != kDoodleHeight && endRow == kDoodleHeight) {
            endRow = y;
        }
    }

    const ColumnClassifier classify(options);
    std::array<std::uint32_t, kDoodleHeight> white;
    white.fill(kOutsideColour);
    // The colours of the samples of up to four picture columns, read row by
    // row, the four of a row from the same few cache lines. Rows outside the
    // picture stay white.
    constexpr int kGroup = 4;
    std::array<std::array<std::uint32_t, kDoodleHeight>, kGroup> colours;
    colours.fill(white);
    std::uint8_t* const out = doodle.pixels.data();
    int x = 0;
    while (x < kDoodleWidth) {
        if (columns[x] == kOutsideColumn) {
            classify(white, x, out + Doodle::IndexOf(x, 0));
            ++x;
            continue;
        }
        // The next different picture columns: above a zoom of 1 several
        // doodle columns in a row sample the same one, which is read once.
        std::array<int, kGroup> group{};
        int count = 0;
        int end = x;
        for (; end < kDoodleWidth && columns[end] != kOutsideColumn; ++end) {
            if (count > 0 && columns[end] == group[count - 1]) continue;
            if (count == kGroup) break;
            group[count++] = columns[end];
        }
        for (int k = count; k < kGroup; ++k) group[k] = group[count - 1];
        int y = firstRow;
#if VARNEL_CLASSIFY_SSE2
        // Four neighbouring picture columns, as from a zoom of 1 up: four
        // rows of them are read whole and turned into four columns.
        if (group[1] == group[0] + 1 && group[2] == group[0] + 2 && group[3] == group[0] + 3) {
            // Where the group begins a cache line, the same rows two lines
            // further on are asked for: they come while this line is worked
            // on, which matters for a picture that no cache holds yet.
            if (firstRow < endRow && reinterpret_cast<std::uintptr_t>(rows[firstRow] + group[0]) % 64 < 16) {
                for (int at = firstRow; at < endRow; ++at) {
                    const auto ahead = reinterpret_cast<std::uintptr_t>(rows[at] + group[0]) + 128;
                    _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
                }
            }
            for (; y + 4 <= endRow; y += 4) {
                const auto load = [&](int at) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[at] + group[0]));
                };
                const __m128i row0 = load(y), row1 = load(y + 1), row2 = load(y + 2), row3 = load(y + 3);
                const __m128i low01 = _mm_unpacklo_epi32(row0, row1), high01 = _mm_unpackhi_epi32(row0, row1);
                const __m128i low23 = _mm_unpacklo_epi32(row2, row3), high23 = _mm_unpackhi_epi32(row2, row3);
                const auto store = [&](int k, __m128i column) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(colours[k].data() + y), column);
                };
                store(0, _mm_unpacklo_epi64(low01, low23));
                store(1, _mm_unpackhi_epi64(low01, low23));
                store(2, _mm_unpacklo_epi64(high01, high23));
                store(3, _mm_unpackhi_epi64(high01, high23));
            }
        }
#endif
        for (; y < endRow; ++y) {
            const std::uint32_t* row = rows[y];
            colours[0][y] = row[group[0]];
            colours[1][y] = row[group[1]];
            colours[2][y] = row[group[2]];
            colours[3][y] = row[group[3]];
        }
        for (int k = 0; x < end; ++x) {
            if (columns[x] != group[k]) ++k;
            classify(colours[k], x, out + Doodle::IndexOf(x, 0));
        }
    }
}

}  // namespace varnel
