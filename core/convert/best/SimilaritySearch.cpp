#include "convert/best/SimilaritySearch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "convert/best/Blur.hpp"

namespace varnel {

namespace {

constexpr int kWidth = kDoodleWidth;
constexpr int kHeight = kDoodleHeight;
constexpr int kPixels = kWidth * kHeight;
// The eye's blur and the window of the measure the method is judged by
// (bench/score_methods.py); chosen with it, not tuned to it.
constexpr float kEyeSigma = 1.2f;
constexpr float kWindowSigma = 1.5f;
// Structural similarity's constants for values in [0, 1].
constexpr float kLuminanceConstant = 0.01f * 0.01f;
constexpr float kContrastConstant = 0.03f * 0.03f;

// How many rounds, and how many candidates each round weighs exactly at
// most: a round ends early once this many in a row have brought no gain
// (bench/README.md: "the same, 3 rounds of 500 candidates; ...", beside
// "+ a last search on the measure itself (below), to convergence").
constexpr int kRounds = 3;
constexpr int kWeighedEachRound = 500;
constexpr int kPatience = 150;
// How near the share of paper around a pixel turned stays to the tones
// (bench/README.md, on the last search: "A toggle must keep the share of
// paper in the 9 × 9 square around it within 0.02 of the tones").
constexpr int kToneReach = 4;
constexpr float kToneSlack = 0.02f;

std::size_t at(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

// The neighbours a swap may take, one direction of each pair.
constexpr std::array<std::array<int, 2>, 4> kForward{{{1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

class Search {
public:
    Search(const Tones& tones, const Doodle& doodle)
        : m_eyeAcross(mirroredGaussian(kEyeSigma, kWidth)),
          m_eyeDown(mirroredGaussian(kEyeSigma, kHeight)),
          m_windowAcross(mirroredGaussian(kWindowSigma, kWidth)),
          m_windowDown(mirroredGaussian(kWindowSigma, kHeight)) {
        for (std::size_t d = 0; d < kForward.size(); ++d) {
            const int distance = kForward[d][0] * kForward[d][0] + kForward[d][1] * kForward[d][1];
            m_overlap[d] = std::exp(-static_cast<float>(distance) / (4 * kEyeSigma * kEyeSigma));
        }
        m_spreadEyeAcross = transposed(m_eyeAcross);
        m_spreadEyeDown = transposed(m_eyeDown);
        m_spreadWindowAcross = transposed(m_windowAcross);
        m_spreadWindowDown = transposed(m_windowDown);
        m_spreadSquareAcross = transposed(squared(m_eyeAcross));
        m_spreadSquareDown = transposed(squared(m_eyeDown));
        m_windowAcrossByTap = byTap(m_windowAcross);

        m_paper.resize(kPixels);
        Plane& tone = m_rawTone;
        tone.resize(kPixels);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                m_paper[at(x, y)] = doodle.isInk(x, y) ? 0.0f : 1.0f;
                tone[at(x, y)] = tones[at(x, y)];
            }
        }
        m_tone = blur(tone, m_eyeAcross, m_eyeDown);
        m_toneMean = windowed(m_tone);
        Plane squares(kPixels);
        for (int i = 0; i < kPixels; ++i)
            squares[static_cast<std::size_t>(i)] =
                m_tone[static_cast<std::size_t>(i)] * m_tone[static_cast<std::size_t>(i)];
        m_toneVariance = windowed(squares);
        for (int i = 0; i < kPixels; ++i) {
            const auto j = static_cast<std::size_t>(i);
            m_toneVariance[j] -= m_toneMean[j] * m_toneMean[j];
        }
        m_seen = blur(m_paper, m_eyeAcross, m_eyeDown);
        Plane seenSquares(kPixels), products(kPixels);
        for (int i = 0; i < kPixels; ++i) {
            const auto j = static_cast<std::size_t>(i);
            seenSquares[j] = m_seen[j] * m_seen[j];
            products[j] = m_seen[j] * m_tone[j];
        }
        m_mean = windowed(m_seen);
        m_squares = windowed(seenSquares);
        m_products = windowed(products);
        m_similarity.resize(kPixels);
        for (int i = 0; i < kPixels; ++i) {
            const auto j = static_cast<std::size_t>(i);
            m_similarity[j] = similarity(j, m_mean[j], m_squares[j], m_products[j]);
        }
    }

    void run() {
        for (int round = 0; round < kRounds; ++round) {
            if (weighRound() == 0) return;
        }
    }

    void store(Doodle& doodle) const {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) doodle.at(x, y) = m_paper[at(x, y)] > 0.5f ? 0 : 1;
        }
    }

private:
    Plane windowed(const Plane& f) const { return blur(f, m_windowAcross, m_windowDown); }

    // The similarity in the window at i, from the doodle's blurred mean,
    // mean square and mean product with the tones there.
    float similarity(std::size_t i, float mean, float squares, float products) const {
        const float toneMean = m_toneMean[i];
        const float variance = squares - mean * mean;
        const float covariance = products - toneMean * mean;
        return ((2 * toneMean * mean + kLuminanceConstant) * (2 * covariance + kContrastConstant)) /
               ((toneMean * toneMean + mean * mean + kLuminanceConstant) *
                (m_toneVariance[i] + variance + kContrastConstant));
    }

    // The forecast of every change: the similarity's slope for each pixel,
    // and the second order that the blurred speck's own square brings to
    // the variance. For a swap the two specks overlap, and the second order
    // of the pair is that of each alone less twice their overlap, taken as
    // the share of a speck's square that its neighbour's covers.
    struct Forecast {
        Plane slope;
        Plane self;
    };
    Forecast forecast() const {
        Plane byMean(kPixels), bySquares(kPixels), byProducts(kPixels);
        for (int i = 0; i < kPixels; ++i) {
            const auto j = static_cast<std::size_t>(i);
            const float toneMean = m_toneMean[j];
            const float mean = m_mean[j];
            const float variance = m_squares[j] - mean * mean;
            const float covariance = m_products[j] - toneMean * mean;
            const float lightTop = 2 * toneMean * mean + kLuminanceConstant;
            const float contrastTop = 2 * covariance + kContrastConstant;
            const float lightBottom = toneMean * toneMean + mean * mean + kLuminanceConstant;
            const float contrastBottom = m_toneVariance[j] + variance + kContrastConstant;
            const float top = lightTop * contrastTop;
            const float bottom = lightBottom * contrastBottom;
            const float topByMean = 2 * toneMean * contrastTop - 2 * toneMean * lightTop;
            const float bottomByMean = 2 * mean * contrastBottom - 2 * mean * lightBottom;
            byMean[j] = (topByMean * bottom - top * bottomByMean) / (bottom * bottom);
            bySquares[j] = -top * lightBottom / (bottom * bottom);
            byProducts[j] = 2 * lightTop / bottom;
        }
        const Plane meanWeight = blur(byMean, m_spreadWindowAcross, m_spreadWindowDown);
        const Plane squaresWeight = blur(bySquares, m_spreadWindowAcross, m_spreadWindowDown);
        const Plane productsWeight = blur(byProducts, m_spreadWindowAcross, m_spreadWindowDown);
        Plane bySeen(kPixels);
        for (int i = 0; i < kPixels; ++i) {
            const auto j = static_cast<std::size_t>(i);
            bySeen[j] = meanWeight[j] + 2 * m_seen[j] * squaresWeight[j] + m_tone[j] * productsWeight[j];
        }
        Forecast result;
        result.slope = blur(bySeen, m_spreadEyeAcross, m_spreadEyeDown);
        result.self = blur(squaresWeight, m_spreadSquareAcross, m_spreadSquareDown);
        return result;
    }

    struct Candidate {
        float forecast;
        int first;
        int second;  // -1 for a toggle
    };

    int weighRound() {
        const Forecast f = forecast();
        const ToneSums sums = toneSums();
        std::vector<Candidate> candidates;
        candidates.reserve(static_cast<std::size_t>(kPixels) * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = at(x, y);
                const float step = m_paper[i] > 0.5f ? -1.0f : 1.0f;
                if (keepsTone(x, y, step, sums))
                    candidates.push_back({step * f.slope[i] + f.self[i], static_cast<int>(i), -1});
                for (std::size_t d = 0; d < kForward.size(); ++d) {
                    const int nx = x + kForward[d][0];
                    const int ny = y + kForward[d][1];
                    if (nx < 0 || nx >= kWidth || ny >= kHeight) continue;
                    const std::size_t n = at(nx, ny);
                    if (m_paper[n] == m_paper[i]) continue;
                    const float together = (f.self[i] + f.self[n]) * (1.0f - m_overlap[d]);
                    candidates.push_back(
                        {step * (f.slope[i] - f.slope[n]) + together, static_cast<int>(i), static_cast<int>(n)});
                }
            }
        }
        const auto weighed = std::min(candidates.size(), static_cast<std::size_t>(kWeighedEachRound));
        const auto brighter = [](const Candidate& a, const Candidate& b) { return a.forecast > b.forecast; };
        const auto end = candidates.begin() + static_cast<std::ptrdiff_t>(weighed);
        std::nth_element(candidates.begin(), end, candidates.end(), brighter);
        std::sort(candidates.begin(), end, brighter);
        int changes = 0;
        int idle = 0;
        for (std::size_t c = 0; c < weighed && idle < kPatience; ++c) {
            const Candidate& candidate = candidates[c];
            const std::array<int, 2> pixels{candidate.first, candidate.second};
            const int count = candidate.second < 0 ? 1 : 2;
            // An earlier change may have made the two alike, or the tone
            // around a pixel too far from the tones.
            if (count == 2 &&
                m_paper[static_cast<std::size_t>(pixels[0])] == m_paper[static_cast<std::size_t>(pixels[1])])
                continue;
            if (count == 1) {
                const auto i = static_cast<std::size_t>(pixels[0]);
                if (!keepsTone(pixels[0] % kWidth, pixels[0] / kWidth, m_paper[i] > 0.5f ? -1.0f : 1.0f)) continue;
            }
            if (change(pixels, count, false) > kLeastGain) {
                change(pixels, count, true);
                ++changes;
                idle = 0;
            } else {
                ++idle;
            }
        }
        return changes;
    }

    // Sums of paper less tone over rectangles from the doodle's corner, so
    // that keepsTone() reads a square's in four values.
    using ToneSums = std::vector<float>;
    ToneSums toneSums() const {
        ToneSums sums(static_cast<std::size_t>(kWidth + 1) * (kHeight + 1), 0.0f);
        const auto cell = [](int x, int y) {
            return static_cast<std::size_t>(y) * (kWidth + 1) + static_cast<std::size_t>(x);
        };
        for (int y = 0; y < kHeight; ++y) {
            float row = 0;
            for (int x = 0; x < kWidth; ++x) {
                row += m_paper[at(x, y)] - m_rawTone[at(x, y)];
                sums[cell(x + 1, y + 1)] = sums[cell(x + 1, y)] + row;
            }
        }
        return sums;
    }

    // Whether turning the pixel at (x, y) by step (+1 to paper, -1 to ink)
    // keeps the share of paper around it near the tones there: within
    // kToneSlack of them over the square of side 2 kToneReach + 1 around
    // it, or nearer than before. The measure alone would let a light or dark
    // area drift towards plain paper or ink, which it finds smoother; a
    // swap keeps the share as it is. With sums, as the doodle stood when
    // they were made.
    bool keepsTone(int x, int y, float step, const ToneSums& sums) const {
        const int left = std::max(0, x - kToneReach), right = std::min(kWidth - 1, x + kToneReach);
        const int top = std::max(0, y - kToneReach), bottom = std::min(kHeight - 1, y + kToneReach);
        const auto cell = [](int cx, int cy) {
            return static_cast<std::size_t>(cy) * (kWidth + 1) + static_cast<std::size_t>(cx);
        };
        const float error = sums[cell(right + 1, bottom + 1)] - sums[cell(left, bottom + 1)] -
                            sums[cell(right + 1, top)] + sums[cell(left, top)];
        return keepsTone(error, step, (right - left + 1) * (bottom - top + 1));
    }
    bool keepsTone(int x, int y, float step) const {
        float error = 0;
        int count = 0;
        for (int ny = std::max(0, y - kToneReach); ny <= std::min(kHeight - 1, y + kToneReach); ++ny) {
            for (int nx = std::max(0, x - kToneReach); nx <= std::min(kWidth - 1, x + kToneReach); ++nx) {
                error += m_paper[at(nx, ny)] - m_rawTone[at(nx, ny)];
                ++count;
            }
        }
        return keepsTone(error, step, count);
    }
    static bool keepsTone(float error, float step, int count) {
        const float after = error + step;
        return std::abs(after) <= kToneSlack * static_cast<float>(count) || std::abs(after) < std::abs(error);
    }

    // The gain in the sum of the similarity over every window from turning
    // the pixels given; made when commit is true. The loops run along rows
    // of the windows reached, each the same few operations, which the
    // compiler turns into vector instructions.
    float change(const std::array<int, 2>& pixels, int count, bool commit) {
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        for (int k = 0; k < count; ++k) {
            const int x = pixels[static_cast<std::size_t>(k)] % kWidth;
            const int y = pixels[static_cast<std::size_t>(k)] / kWidth;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // The blurred doodle changes over seen, the windows over reach.
        const Box seen{std::max(0, left - kBlurRadius), std::min(kWidth - 1, right + kBlurRadius),
                       std::max(0, top - kBlurRadius), std::min(kHeight - 1, bottom + kBlurRadius)};
        const int margin = commit ? kBlurRadius : kWeighedReach;
        const Box reach{std::max(0, seen.left - margin), std::min(kWidth - 1, seen.right + margin),
                        std::max(0, seen.top - margin), std::min(kHeight - 1, seen.bottom + margin)};
        const int width = reach.right - reach.left + 1;
        for (int y = seen.top; y <= seen.bottom; ++y) {
            for (int x = seen.left; x <= seen.right; ++x) m_change[local(x - seen.left, y - seen.top)] = 0.0f;
        }
        for (int k = 0; k < count; ++k) {
            const auto pixel = static_cast<std::size_t>(pixels[static_cast<std::size_t>(k)]);
            const int px = static_cast<int>(pixel) % kWidth;
            const int py = static_cast<int>(pixel) / kWidth;
            const float step = m_paper[pixel] > 0.5f ? -1.0f : 1.0f;
            for (int y = std::max(0, py - kBlurRadius); y <= std::min(kHeight - 1, py + kBlurRadius); ++y) {
                const float down =
                    step * m_eyeDown[static_cast<std::size_t>(y)][static_cast<std::size_t>(py - y + kBlurRadius)];
                for (int x = std::max(0, px - kBlurRadius); x <= std::min(kWidth - 1, px + kBlurRadius); ++x) {
                    m_change[local(x - seen.left, y - seen.top)] +=
                        down * m_eyeAcross[static_cast<std::size_t>(x)][static_cast<std::size_t>(px - x + kBlurRadius)];
                }
            }
        }
        // Across: the window's weights over each changed row. A source x
        // sits at x - reach.left + kBlurRadius in the padded rows.
        for (int y = seen.top; y <= seen.bottom; ++y) {
            m_paddedMean.fill(0.0f);
            m_paddedSquares.fill(0.0f);
            m_paddedProducts.fill(0.0f);
            for (int x = seen.left; x <= seen.right; ++x) {
                const float change = m_change[local(x - seen.left, y - seen.top)];
                const auto j = static_cast<std::size_t>(x - reach.left + kBlurRadius);
                m_paddedMean[j] = change;
                m_paddedSquares[j] = (2 * m_seen[at(x, y)] + change) * change;
                m_paddedProducts[j] = m_tone[at(x, y)] * change;
            }
            float* mean = &m_acrossMean[local(0, y - seen.top)];
            float* squares = &m_acrossSquares[local(0, y - seen.top)];
            float* products = &m_acrossProducts[local(0, y - seen.top)];
            std::fill(mean, mean + width, 0.0f);
            std::fill(squares, squares + width, 0.0f);
            std::fill(products, products + width, 0.0f);
            for (int k = 0; k < kBlurTaps; ++k) {
                const float* weights =
                    &m_windowAcrossByTap[static_cast<std::size_t>(k)][static_cast<std::size_t>(reach.left)];
                const float* sourceMean = &m_paddedMean[static_cast<std::size_t>(k)];
                const float* sourceSquares = &m_paddedSquares[static_cast<std::size_t>(k)];
                const float* sourceProducts = &m_paddedProducts[static_cast<std::size_t>(k)];
                for (int x = 0; x < width; ++x) {
                    mean[x] += weights[x] * sourceMean[x];
                    squares[x] += weights[x] * sourceSquares[x];
                    products[x] += weights[x] * sourceProducts[x];
                }
            }
        }
        // Down, and the similarity in each window reached.
        float gain = 0;
        std::array<float, kLocalSide> mean{}, squares{}, products{}, now{};
        for (int y = reach.top; y <= reach.bottom; ++y) {
            const BlurTaps& taps = m_windowDown[static_cast<std::size_t>(y)];
            std::fill(mean.begin(), mean.begin() + width, 0.0f);
            std::fill(squares.begin(), squares.begin() + width, 0.0f);
            std::fill(products.begin(), products.begin() + width, 0.0f);
            for (int k = std::max(0, seen.top - y + kBlurRadius);
                 k <= std::min(kBlurTaps - 1, seen.bottom - y + kBlurRadius); ++k) {
                const float weight = taps[static_cast<std::size_t>(k)];
                const std::size_t row = local(0, y + k - kBlurRadius - seen.top);
                for (int x = 0; x < width; ++x) {
                    mean[static_cast<std::size_t>(x)] += weight * m_acrossMean[row + static_cast<std::size_t>(x)];
                    squares[static_cast<std::size_t>(x)] += weight * m_acrossSquares[row + static_cast<std::size_t>(x)];
                    products[static_cast<std::size_t>(x)] +=
                        weight * m_acrossProducts[row + static_cast<std::size_t>(x)];
                }
            }
            const std::size_t first = at(reach.left, y);
            for (int x = 0; x < width; ++x) {
                const std::size_t i = first + static_cast<std::size_t>(x);
                const auto j = static_cast<std::size_t>(x);
                now[j] = similarity(i, m_mean[i] + mean[j], m_squares[i] + squares[j], m_products[i] + products[j]);
            }
            for (int x = 0; x < width; ++x)
                gain += now[static_cast<std::size_t>(x)] - m_similarity[first + static_cast<std::size_t>(x)];
            if (commit) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t i = first + static_cast<std::size_t>(x);
                    const auto j = static_cast<std::size_t>(x);
                    m_mean[i] += mean[j];
                    m_squares[i] += squares[j];
                    m_products[i] += products[j];
                    m_similarity[i] = now[j];
                }
            }
        }
        if (commit) {
            for (int y = seen.top; y <= seen.bottom; ++y) {
                for (int x = seen.left; x <= seen.right; ++x)
                    m_seen[at(x, y)] += m_change[local(x - seen.left, y - seen.top)];
            }
            for (int k = 0; k < count; ++k) {
                float& paper = m_paper[static_cast<std::size_t>(pixels[static_cast<std::size_t>(k)])];
                paper = 1.0f - paper;
            }
        }
        return gain;
    }

    struct Box {
        int left;
        int right;
        int top;
        int bottom;
    };
    // The scratch planes of a change, as wide as the windows it reaches.
    static constexpr int kLocalSide = 4 * kBlurRadius + 2;
    static std::size_t local(int x, int y) { return static_cast<std::size_t>(y * kLocalSide + x); }
    // How far beyond the blurred change the windows weighed reach: the
    // windows further out, whose centres lie more than 6 pixels from the
    // pixel changed, move by less than a hundredth of those near it. A
    // change made updates every window it reaches.
    static constexpr int kWeighedReach = 2;
    // Changes smaller than this are rounding, not gain.
    static constexpr float kLeastGain = 1e-5f;

    BlurTable m_eyeAcross, m_eyeDown, m_windowAcross, m_windowDown;
    // Their transposes, for the forecast; and that of the eye's blur squared.
    BlurTable m_spreadEyeAcross, m_spreadEyeDown, m_spreadWindowAcross, m_spreadWindowDown;
    BlurTable m_spreadSquareAcross, m_spreadSquareDown;
    std::array<float, kForward.size()> m_overlap{};
    Plane m_paper;     // 1 paper, 0 ink
    Plane m_rawTone;   // the tones, 0 ink to 1 paper
    Plane m_tone;      // the tones as the eye sees them
    Plane m_toneMean;  // ... and their windows' means and variances
    Plane m_toneVariance;
    Plane m_seen;  // the doodle as the eye sees it
    Plane m_mean;  // ... its windows' means, mean squares, mean products with the tones
    Plane m_squares;
    Plane m_products;
    Plane m_similarity;  // in the window at each pixel
    std::array<float, kLocalSide * kLocalSide> m_change{};
    // A changed row padded by the window's reach on either side.
    std::array<float, kLocalSide + 2 * kBlurRadius> m_paddedMean{};
    std::array<float, kLocalSide + 2 * kBlurRadius> m_paddedSquares{};
    std::array<float, kLocalSide + 2 * kBlurRadius> m_paddedProducts{};
    // The window's weights across, tap by tap.
    TapRows m_windowAcrossByTap{};
    std::array<float, kLocalSide * kLocalSide> m_acrossMean{};
    std::array<float, kLocalSide * kLocalSide> m_acrossSquares{};
    std::array<float, kLocalSide * kLocalSide> m_acrossProducts{};
};

}  // namespace

void improveSimilarity(const Tones& tones, Doodle& doodle) {
    Search search(tones, doodle);
    search.run();
    search.store(doodle);
}

}  // namespace varnel
