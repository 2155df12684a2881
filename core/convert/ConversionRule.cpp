#include "convert/ConversionRule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define VARNEL_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define VARNEL_HAVE_SSE2 0
#endif

namespace varnel {

namespace {

constexpr std::uint32_t kOutsideColour = 0xFFFFFFu;
constexpr int kOutsideColumn = std::numeric_limits<int>::min();

int brightnessSum(std::uint32_t colour) {
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
}

std::uint8_t classify(int sum, const ConversionOptions& options, int x, int y) {
    if (sum < options.thresholdLow) return 1;
    if (sum < options.thresholdHigh) return static_cast<std::uint8_t>((x + y) & 1);
    return 0;
}

// -1 for a sample outside [0, limit).
int sampleInside(std::int64_t numerator, float scale, int limit) {
    const std::optional<std::int32_t> at = sampleCoordinate(numerator, scale);
    return at && *at >= 0 && *at < limit ? *at : -1;
}

// Sums from 0 to 765 compare with the thresholds as they do with the
// thresholds held in 0 to 766, and in that range 16 bits hold everything.
constexpr int kOutsideSum = 765;

struct Thresholds {
    explicit Thresholds(const ConversionOptions& options)
        : low(static_cast<std::int16_t>(std::clamp(options.thresholdLow, 0, kOutsideSum + 1))),
          high(static_cast<std::int16_t>(std::clamp(options.thresholdHigh, 0, kOutsideSum + 1))) {}

    std::int16_t low;
    std::int16_t high;
};

using ColumnColours = std::array<std::uint32_t, kDoodleHeight>;

// The rule's last step for a whole doodle column, with no branch on the
// picture's content, in a loop that compilers vectorise.
void classifyColumnPortable(const ColumnColours& colours, Thresholds thresholds, int x, std::uint8_t* out) {
    std::array<std::uint8_t, kDoodleHeight> column;
    for (int y = 0; y < kDoodleHeight; ++y) {
        const int sum = brightnessSum(colours[y]);
        const auto inkSquare = static_cast<unsigned>((x + y) & 1);
        column[y] =
            static_cast<std::uint8_t>(unsigned{sum < thresholds.low} | (unsigned{sum < thresholds.high} & inkSquare));
    }
    std::copy(column.begin(), column.end(), out);
}

#if VARNEL_HAVE_SSE2
// The same, sixteen pixels at a time.
void classifyColumnSse2(const ColumnColours& colours, Thresholds thresholds, int x, std::uint8_t* out) {
    static_assert(kDoodleHeight % 16 == 0);
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    const __m128i green = _mm_set1_epi32(0x0000FF00);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i low = _mm_set1_epi16(thresholds.low);
    const __m128i high = _mm_set1_epi16(thresholds.high);
    // Lane j of eight rows from a multiple of 8 is an ink square where x + j is odd.
    const __m128i inkSquares =
        (x & 1) == 0 ? _mm_set_epi16(-1, 0, -1, 0, -1, 0, -1, 0) : _mm_set_epi16(0, -1, 0, -1, 0, -1, 0, -1);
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
}
#endif

// The picture column each doodle column samples, relative to the view's
// first column; kOutsideColumn where the sample falls outside the picture.
std::array<int, kDoodleWidth> sampledColumns(const PictureView& picture, const ConversionOptions& options) {
    std::array<int, kDoodleWidth> columns{};
    for (int x = 0; x < kDoodleWidth; ++x) {
        const int sx = sampleInside(std::int64_t{x} + options.offsetX, options.scale, picture.width);
        columns[x] = sx >= 0 ? sx - picture.originX : kOutsideColumn;
    }
    return columns;
}

// The picture row each doodle row samples. A quotient never turns back as the
// numerator grows, so the rows whose samples lie inside the picture are one
// run, from first to end.
struct SampledRows {
    std::array<const std::uint32_t*, kDoodleHeight> rows{};
    int first = kDoodleHeight;
    int end = kDoodleHeight;
};

SampledRows sampledRows(const PictureView& picture, const ConversionOptions& options) {
    SampledRows sampled;
    for (int y = 0; y < kDoodleHeight; ++y) {
        const int sy = sampleInside(std::int64_t{y} + options.offsetY, options.scale, picture.height);
        if (sy >= 0) {
            sampled.rows[y] =
                reinterpret_cast<const std::uint32_t*>(picture.bits + picture.bytesPerLine * (sy - picture.originY));
            if (sampled.first == kDoodleHeight) sampled.first = y;
        } else if (sampled.first != kDoodleHeight && sampled.end == kDoodleHeight) {
            sampled.end = y;
        }
    }
    return sampled;
}

// Up to four different picture columns, read together row by row so the four
// of a row come from the same few cache lines.
constexpr int kGroup = 4;

struct ColumnGroup {
    std::array<int, kGroup> columns{};  // padded with the last one
    int end = 0;                        // the doodle column after the group's last
};

// The next different picture columns from doodle column x on, which must
// sample inside the picture: above a zoom of 1 several doodle columns in a
// row sample the same one, which is read once.
ColumnGroup nextColumnGroup(const std::array<int, kDoodleWidth>& columns, int x) {
    ColumnGroup group;
    int count = 0;
    int end = x;
    for (; end < kDoodleWidth && columns[end] != kOutsideColumn; ++end) {
        if (count > 0 && columns[end] == group.columns[count - 1]) continue;
        if (count == kGroup) break;
        group.columns[count++] = columns[end];
    }
    for (int k = count; k < kGroup; ++k) group.columns[k] = group.columns[count - 1];
    group.end = end;
    return group;
}

#if VARNEL_HAVE_SSE2
// Four neighbouring picture columns, as from a zoom of 1 up: four rows of
// them are read whole and turned into four columns. Returns the first row
// left to read.
int gatherNeighbouringColumnsSse2(const SampledRows& sampled, int column, std::array<ColumnColours, kGroup>& colours) {
    // Where the group begins a cache line, the same rows two lines further on
    // are asked for: they come while this line is worked on, which matters
    // for a picture that no cache holds yet.
    if (sampled.first < sampled.end &&
        reinterpret_cast<std::uintptr_t>(sampled.rows[sampled.first] + column) % 64 < 16) {
        for (int at = sampled.first; at < sampled.end; ++at) {
            const auto ahead = reinterpret_cast<std::uintptr_t>(sampled.rows[at] + column) + 128;
            _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
        }
    }
    int y = sampled.first;
    for (; y + 4 <= sampled.end; y += 4) {
        const auto load = [&](int at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sampled.rows[at] + column));
        };
        const __m128i row0 = load(y), row1 = load(y + 1), row2 = load(y + 2), row3 = load(y + 3);
        const __m128i low01 = _mm_unpacklo_epi32(row0, row1), high01 = _mm_unpackhi_epi32(row0, row1);
        const __m128i low23 = _mm_unpacklo_epi32(row2, row3), high23 = _mm_unpackhi_epi32(row2, row3);
        const auto store = [&](int k, __m128i colour) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(colours[k].data() + y), colour);
        };
        store(0, _mm_unpacklo_epi64(low01, low23));
        store(1, _mm_unpackhi_epi64(low01, low23));
        store(2, _mm_unpacklo_epi64(high01, high23));
        store(3, _mm_unpackhi_epi64(high01, high23));
    }
    return y;
}
#endif

// The colours of a group's samples, row by row; rows outside the picture are
// left as they are (white).
void gatherColumns(const SampledRows& sampled, const ColumnGroup& group, ConversionForm form,
                   std::array<ColumnColours, kGroup>& colours) {
    const std::array<int, kGroup>& at = group.columns;
    int y = sampled.first;
#if VARNEL_HAVE_SSE2
    if (form == ConversionForm::Native && at[1] == at[0] + 1 && at[2] == at[0] + 2 && at[3] == at[0] + 3) {
        y = gatherNeighbouringColumnsSse2(sampled, at[0], colours);
    }
#else
    (void)form;
#endif
    for (; y < sampled.end; ++y) {
        const std::uint32_t* row = sampled.rows[y];
        colours[0][y] = row[at[0]];
        colours[1][y] = row[at[1]];
        colours[2][y] = row[at[2]];
        colours[3][y] = row[at[3]];
    }
}

}  // namespace

float scaleOfZoomPosition(int position) {
    const auto exponent = static_cast<float>((position - kZoomPositionOne) / 100.0);
    return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

std::optional<std::int32_t> sampleCoordinate(std::int64_t numerator, float scale) {
    const double quotient = static_cast<double>(numerator) / static_cast<double>(scale);
    // Written so that NaN fails too; the bounds are the open interval whose
    // truncation still fits 32 bits.
    if (!(quotient > -2147483649.0 && quotient < 2147483648.0)) return std::nullopt;
    return static_cast<std::int32_t>(quotient);
}

PictureRect sampledRegion(int width, int height, const ConversionOptions& options) {
    // The first and last picture column (or row) sampled, found with the
    // very test the conversion makes; {0, -1} when none is.
    const auto span = [&options](std::int32_t offset, int count, int limit) {
        std::pair<int, int> range{limit, -1};
        for (int i = 0; i < count; ++i) {
            const int at = sampleInside(std::int64_t{i} + offset, options.scale, limit);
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

std::uint8_t convertImageToDoodle(const PictureView& picture, const ConversionOptions& options, int x, int y) {
    const int sx = sampleInside(std::int64_t{x} + options.offsetX, options.scale, picture.width);
    const int sy = sampleInside(std::int64_t{y} + options.offsetY, options.scale, picture.height);
    const std::uint32_t colour = sx >= 0 && sy >= 0 ? picture.colourAt(sx, sy) : kOutsideColour;
    return classify(brightnessSum(colour), options, x, y);
}

void convertImageToDoodle(const PictureView& picture, const ConversionOptions& options, Doodle& doodle,
                          ConversionForm form) {
    // A sample column depends only on x and a sample row only on y, so the
    // divisions are done once per column and row, not once per pixel.
    const std::array<int, kDoodleWidth> columns = sampledColumns(picture, options);
    const SampledRows rows = sampledRows(picture, options);

    const Thresholds thresholds(options);
    std::uint8_t* const out = doodle.pixels.data();
    // A test per column, not a call through a pointer: each form inlines.
    const auto classify = [&](const ColumnColours& colours, int x) {
        std::uint8_t* const column = out + Doodle::indexOf(x, 0);
#if VARNEL_HAVE_SSE2
        if (form == ConversionForm::Native) return classifyColumnSse2(colours, thresholds, x, column);
#endif
        classifyColumnPortable(colours, thresholds, x, column);
    };
    ColumnColours white;
    white.fill(kOutsideColour);
    std::array<ColumnColours, kGroup> colours;
    colours.fill(white);
    int x = 0;
    while (x < kDoodleWidth) {
        if (columns[x] == kOutsideColumn) {
            classify(white, x);
            ++x;
            continue;
        }
        const ColumnGroup group = nextColumnGroup(columns, x);
        gatherColumns(rows, group, form, colours);
        for (int k = 0; x < group.end; ++x) {
            if (columns[x] != group.columns[k]) ++k;
            classify(colours[k], x);
        }
    }
}

}  // namespace varnel
