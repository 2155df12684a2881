#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "doodle/Doodle.hpp"

namespace varnel {

// The best method sees the doodle and its tones as the eye and the measure
// do: through Gaussians along each side, the doodle's edges mirrored. Every
// Gaussian here reaches 4 pixels at most (3 sigma of 1.5, rounded half to
// even); a narrower one has zero taps beyond its reach.
constexpr int kBlurRadius = 4;
constexpr int kBlurTaps = 2 * kBlurRadius + 1;

// Values of the doodle's pixels, row by row.
using Plane = std::vector<float>;
// A Gaussian's taps from -kBlurRadius to kBlurRadius.
using BlurTaps = std::array<float, kBlurTaps>;
// One row of taps for each place along a side: row o holds the weights of
// the sources o - kBlurRadius to o + kBlurRadius.
using BlurTable = std::vector<BlurTaps>;
// A table across the doodle laid out tap by tap: [k][x] is table[x][k].
using TapRows = std::array<std::array<float, kDoodleWidth>, kBlurTaps>;

// The taps from -radius to radius, adding up to 1, and zero beyond, worked
// out in the precision of sigma's type. The search's taps are doubles made
// floats and the measure's floats, as each was tuned; either made the
// other way moves a doodle now and then.
template <typename Real>
BlurTaps gaussianTaps(Real sigma, int radius = kBlurRadius) {
    BlurTaps taps{};
    Real total = 0;
    for (int i = -radius; i <= radius; ++i) total += std::exp(-static_cast<Real>(i * i) / (2 * sigma * sigma));
    for (int i = -radius; i <= radius; ++i) {
        taps[static_cast<std::size_t>(i + kBlurRadius)] =
            static_cast<float>(std::exp(-static_cast<Real>(i * i) / (2 * sigma * sigma)) / total);
    }
    return taps;
}
// The Gaussian of those taps along a side of the given size, its reach
// beyond the edges folded back in as the mirror sends it.
BlurTable mirroredGaussian(const BlurTaps& kernel, int size);
template <typename Real>
BlurTable mirroredGaussian(Real sigma, int size, int radius = kBlurRadius) {
    return mirroredGaussian(gaussianTaps(sigma, radius), size);
}
// Each weight squared: the blur of a pixel's speck, squared.
BlurTable squared(const BlurTable& table);
// The table that spreads each output back over its sources.
BlurTable transposed(const BlurTable& table);
TapRows byTap(const BlurTable& across);
// out(o) = sum over sources s of table[o](s) f(s), across then down.
Plane blur(const Plane& f, const BlurTable& across, const BlurTable& down);

}  // namespace varnel
