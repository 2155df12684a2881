#include "convert/best/Blur.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace varnel {

namespace {

constexpr int kWidth = kDoodleWidth;
constexpr int kHeight = kDoodleHeight;
constexpr int kPixels = kWidth * kHeight;

std::size_t at(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

}  // namespace

// A Gaussian along one side of the doodle, its reach beyond the edges
// folded back in as the mirror sends it: row o holds the weights of the
// sources o - kBlurRadius to o + kBlurRadius, each within the side.
BlurTable mirroredGaussian(const BlurTaps& kernel, int size) {
    const auto mirror = [size](int i) { return i < 0 ? -i : i >= size ? 2 * (size - 1) - i : i; };
    BlurTable table(static_cast<std::size_t>(size), BlurTaps{});
    for (int out = 0; out < size; ++out) {
        for (int i = -kBlurRadius; i <= kBlurRadius; ++i) {
            const int source = mirror(out + i);
            table[static_cast<std::size_t>(out)][static_cast<std::size_t>(source - out + kBlurRadius)] +=
                kernel[static_cast<std::size_t>(i + kBlurRadius)];
        }
    }
    return table;
}

BlurTable squared(const BlurTable& table) {
    BlurTable result = table;
    for (BlurTaps& taps : result) {
        for (float& weight : taps) weight *= weight;
    }
    return result;
}

// A table across the doodle laid out tap by tap: [k][x] is table[x][k], so
// that a loop along a row reads each tap's weights one after another.
TapRows byTap(const BlurTable& across) {
    TapRows rows{};
    for (int x = 0; x < kWidth; ++x) {
        for (int k = 0; k < kBlurTaps; ++k) {
            rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] =
                across[static_cast<std::size_t>(x)][static_cast<std::size_t>(k)];
        }
    }
    return rows;
}

// out(o) = sum over sources s of table[o](s) f(s), across then down. Each
// output adds its terms in the order of the taps, as one sum would; the
// loops run along the rows so that the compiler makes them vector
// instructions. Beyond the edges the weights are zero, and so are the
// padded sources.
Plane blur(const Plane& f, const BlurTable& across, const BlurTable& down) {
    const TapRows acrossByTap = byTap(across);
    Plane half(kPixels), out(kPixels, 0.0f);
    std::array<float, kWidth + 2 * kBlurRadius> padded{};
    for (int y = 0; y < kHeight; ++y) {
        std::copy_n(&f[at(0, y)], kWidth, &padded[kBlurRadius]);
        float* row = &half[at(0, y)];
        std::fill(row, row + kWidth, 0.0f);
        for (int k = 0; k < kBlurTaps; ++k) {
            const float* weights = acrossByTap[static_cast<std::size_t>(k)].data();
            const float* source = &padded[static_cast<std::size_t>(k)];
            for (int x = 0; x < kWidth; ++x) row[x] += weights[x] * source[x];
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        float* row = &out[at(0, y)];
        for (int k = std::max(0, kBlurRadius - y); k < std::min(kBlurTaps, kHeight - y + kBlurRadius); ++k) {
            const float weight = down[static_cast<std::size_t>(y)][static_cast<std::size_t>(k)];
            const float* source = &half[at(0, y + k - kBlurRadius)];
            for (int x = 0; x < kWidth; ++x) row[x] += weight * source[x];
        }
    }
    return out;
}

// The table that spreads each output back over its sources: for the blur
// out(o) = sum over s of table[o](s) f(s), the transpose's row s holds the
// weights table[o](s) of the outputs o near s, so that the same blur() gives
// sum over o of table[o](s) f(o).
BlurTable transposed(const BlurTable& table) {
    const int size = static_cast<int>(table.size());
    BlurTable result(table.size(), BlurTaps{});
    for (int s = 0; s < size; ++s) {
        for (int k = 0; k < kBlurTaps; ++k) {
            const int out = s + k - kBlurRadius;
            if (out < 0 || out >= size) continue;
            result[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
                table[static_cast<std::size_t>(out)][static_cast<std::size_t>(2 * kBlurRadius - k)];
        }
    }
    return result;
}

}  // namespace varnel
