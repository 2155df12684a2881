/*
 * Turns a plane of tones into ink and paper by one of several methods: error diffusion, the best
 * method's search, or a tiled rank mask compared pixel by pixel. halftone picks the routine, and
 * both mask methods share one threshold loop.
 */
#include "convert/Halftoning.hpp"

#include <cstddef>

#include "convert/BlueNoiseMask.hpp"
#include "convert/ErrorDiffusion.hpp"
#include "convert/OrderedLattice.hpp"
#include "convert/best/BestMethod.hpp"

namespace varnel {

namespace {

constexpr int kWidth = kDoodleWidth;
constexpr int kHeight = kDoodleHeight;

std::size_t at(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

// A pixel is paper where its tone is above the mask's threshold there, the
// thresholds being the ranks 0 to count - 1 spread over (0, 1).
template <typename Rank>
void threshold(const Tones& tones, int size, int count, Rank rank, Doodle& doodle) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // x % size tiles the mask over the doodle. With 64 ranks, rank 0 gives a limit of
            // 0.5/64 ≈ 0.008 and rank 63 gives 63.5/64 ≈ 0.992, so tone 0 is ink and tone 1 paper
            // at every pixel.
            const float limit = (static_cast<float>(rank(x % size, y % size)) + 0.5f) / static_cast<float>(count);
            // The test is strict, so a tone exactly at its limit is ink.
            doodle.at(x, y) = tones[at(x, y)] > limit ? 0 : 1;
        }
    }
}

}  // namespace

void halftone(ConversionMethod method, const Tones& tones, Doodle& doodle) {
    switch (method) {
        case ConversionMethod::Thresholds:
        // Thresholds has no mask of its own here and falls through to Floyd-Steinberg.
        case ConversionMethod::FloydSteinberg: floydSteinberg(tones, doodle); return;
        case ConversionMethod::Best: drawBest(tones, doodle); return;
        case ConversionMethod::Atkinson: atkinson(tones, doodle); return;
        case ConversionMethod::Ordered: threshold(tones, kOrderedSize, kOrderedRanks, orderedRank, doodle); return;
        case ConversionMethod::BlueNoise:
            // The blue-noise mask is read row-major, its size squared entries giving as many
            // ranks.
            threshold(
                tones, kBlueNoiseSize, kBlueNoiseSize * kBlueNoiseSize,
                [](int x, int y) { return kBlueNoiseMask[static_cast<std::size_t>(y * kBlueNoiseSize + x)]; }, doodle);
            return;
    }
}

}  // namespace varnel
