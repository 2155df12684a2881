#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "convert/BlueNoiseMask.hpp"
#include "convert/ConversionMethod.hpp"
#include "convert/Halftoning.hpp"
#include "convert/PictureFit.hpp"
#include "convert/best/SimilaritySearch.hpp"
#include "support/TestPicture.hpp"

namespace varnel {
namespace {

using testing::TestPicture;

constexpr std::uint32_t grey(int level) {
    const auto g = static_cast<std::uint32_t>(level);
    return 0xFF000000u | (g << 16) | (g << 8) | g;
}

TestPicture randomPicture(int width, int height, unsigned seed) {
    TestPicture picture(width, height);
    std::mt19937 random(seed);
    for (std::uint32_t& word : picture.words) word = random() | 0xFF000000u;
    return picture;
}

double inkShare(const Doodle& doodle) {
    return static_cast<double>(
               std::count_if(doodle.pixels.begin(), doodle.pixels.end(), [](auto p) { return p != 0; })) /
           static_cast<double>(kDoodlePixelCount);
}

const ConversionMethod kToneMethods[] = {ConversionMethod::FloydSteinberg, ConversionMethod::Atkinson,
                                         ConversionMethod::Ordered, ConversionMethod::BlueNoise,
                                         ConversionMethod::Best};

ConversionOptions wholeRange() {
    ConversionOptions options;
    options.thresholdLow = 0;
    options.thresholdHigh = 765;
    return options;
}

TEST(ConversionMethod, NamesRoundTripAndOthersAreRefused) {
    for (const ConversionMethod method : kConversionMethods) {
        EXPECT_EQ(methodFromName(methodName(method)), method) << methodName(method);
    }
    EXPECT_EQ(methodName(ConversionMethod::FloydSteinberg), "floyd-steinberg");
    EXPECT_EQ(methodName(ConversionMethod::BlueNoise), "blue-noise");
    for (const char* name : {"", "Best", "floyd_steinberg", "best ", "threshold"}) {
        EXPECT_FALSE(methodFromName(name)) << name;
    }
    EXPECT_EQ(previewMethod(ConversionMethod::Best), ConversionMethod::FloydSteinberg);
    EXPECT_EQ(previewMethod(ConversionMethod::Ordered), ConversionMethod::Ordered);
}

// The default options are the rule of today, pixel for pixel, also where the
// picture is cut by the doodle's edges or lies beyond them.
TEST(ConversionMethod, DefaultsAreTheRule) {
    const TestPicture picture = randomPicture(300, 90, 7);
    struct Case {
        float scale;
        std::int32_t offsetX, offsetY, low, high;
    };
    const Case cases[] = {{1.0f, 0, 0, 256, 512},
                          {0.37f, -20, 5, 100, 700},
                          {3.2f, 40, -9, 400, 300},
                          {0.1f, -150, -40, 0, 768},
                          {10.0f, 2000, 0, 256, 512}};
    for (const Case& c : cases) {
        ConversionOptions options;
        options.scale = c.scale;
        options.offsetX = c.offsetX;
        options.offsetY = c.offsetY;
        options.thresholdLow = c.low;
        options.thresholdHigh = c.high;
        Doodle rule, method;
        convertImageToDoodle(picture.view(), options, rule);
        convertPicture(picture.view(), nullptr, options, MethodOptions{}, method);
        EXPECT_EQ(method, rule) << c.scale;
        // Asking for nearest sampling outright is the same.
        MethodOptions nearest;
        nearest.resampling = Resampling::Nearest;
        convertPicture(picture.view(), nullptr, options, nearest, method);
        EXPECT_EQ(method, rule) << c.scale;
    }
}

TEST(ConversionMethod, FlatGreysKeepTheirTone) {
    for (const ConversionMethod method : kToneMethods) {
        for (const int level : {0, 20, 64, 100, 128, 170, 200, 240, 255}) {
            const TestPicture picture(192, 64, grey(level));
            MethodOptions chosen;
            chosen.method = method;
            Doodle doodle;
            convertPicture(picture.view(), nullptr, wholeRange(), chosen, doodle);
            EXPECT_NEAR(inkShare(doodle), 1.0 - level / 255.0, 0.03) << methodName(method) << " grey " << level;
        }
    }
}

// A flat grey in between is spread evenly, not in bands: every 16 x 16
// square holds about the same ink.
TEST(ConversionMethod, FlatGreysAreEvenEverywhere) {
    const TestPicture picture(192, 64, grey(90));
    for (const ConversionMethod method : kToneMethods) {
        MethodOptions chosen;
        chosen.method = method;
        Doodle doodle;
        convertPicture(picture.view(), nullptr, wholeRange(), chosen, doodle);
        for (int top = 0; top < kDoodleHeight; top += 16) {
            for (int left = 0; left < kDoodleWidth; left += 16) {
                int ink = 0;
                for (int y = top; y < top + 16; ++y) {
                    for (int x = left; x < left + 16; ++x) ink += doodle.at(x, y);
                }
                EXPECT_NEAR(ink / 256.0, 1.0 - 90 / 255.0, 0.08) << methodName(method) << " at " << left << "," << top;
            }
        }
    }
}

Tones flatTones(float tone) {
    Tones tones;
    tones.fill(tone);
    return tones;
}

// Worked by hand: in the first row the error of a quarter tone settles at
// 4/9 and never reaches a half, so the row is all ink; a half tone starts
// with paper (a half counts as paper) and alternates.
TEST(ConversionMethod, FloydSteinbergKnownAnswers) {
    Doodle doodle;
    halftone(ConversionMethod::FloydSteinberg, flatTones(0.25f), doodle);
    for (int x = 0; x < kDoodleWidth; ++x) EXPECT_EQ(doodle.at(x, 0), 1) << x;
    halftone(ConversionMethod::FloydSteinberg, flatTones(0.75f), doodle);
    for (int x = 0; x < kDoodleWidth; ++x) EXPECT_EQ(doodle.at(x, 0), 0) << x;
    halftone(ConversionMethod::FloydSteinberg, flatTones(0.5f), doodle);
    for (int x = 0; x < kDoodleWidth; ++x) EXPECT_EQ(doodle.at(x, 0), x % 2) << x;
    // The whole half tone is the checkerboard; the serpentine scan keeps it so.
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) ASSERT_EQ(doodle.at(x, y), (x + y) % 2) << x << "," << y;
    }

    // A single grey pixel in paper: its error goes 7/16 right, then to the
    // next row; 0.3 becomes ink, the 0.3 of error it leaves is too little to
    // darken any neighbour.
    Tones tones = flatTones(1.0f);
    tones[0] = 0.3f;
    halftone(ConversionMethod::FloydSteinberg, tones, doodle);
    EXPECT_EQ(doodle.at(0, 0), 1);
    EXPECT_EQ(inkShare(doodle) * kDoodlePixelCount, 1.0);
}

TEST(ConversionMethod, AtkinsonKnownAnswers) {
    // A sixth of the error to each of six neighbours: a tone of 0.3 next to
    // paper becomes ink and its neighbours, 0.05 darker each, paper.
    Tones tones = flatTones(1.0f);
    tones[0] = 0.3f;
    Doodle doodle;
    halftone(ConversionMethod::Atkinson, tones, doodle);
    EXPECT_EQ(doodle.at(0, 0), 1);
    EXPECT_EQ(inkShare(doodle) * kDoodlePixelCount, 1.0);
    // The first row of a tone of 0.4: ink (0.4 / 6 to each of the next two),
    // then 0.467 -> ink, then 0.4 + 0.067 + 0.078 = 0.544 -> paper, then
    // 0.4 + 0.078 - 0.076 -> ink.
    halftone(ConversionMethod::Atkinson, flatTones(0.4f), doodle);
    EXPECT_EQ(doodle.at(0, 0), 1);
    EXPECT_EQ(doodle.at(1, 0), 1);
    EXPECT_EQ(doodle.at(2, 0), 0);
    EXPECT_EQ(doodle.at(3, 0), 1);
}

TEST(ConversionMethod, OrderedAndBlueNoiseUseEveryRankOnce) {
    // Each of the 64 tones k / 64 adds exactly one pixel of every 8 x 8 square.
    Doodle previous;
    halftone(ConversionMethod::Ordered, flatTones(0.0f), previous);
    EXPECT_EQ(inkShare(previous), 1.0);
    for (int k = 1; k <= 64; ++k) {
        Doodle doodle;
        halftone(ConversionMethod::Ordered, flatTones(static_cast<float>(k) / 64.0f), doodle);
        EXPECT_DOUBLE_EQ(inkShare(doodle), 1.0 - k / 64.0) << k;
        for (std::size_t i = 0; i < kDoodlePixelCount; ++i) ASSERT_LE(doodle.pixels[i], previous.pixels[i]) << k;
        previous = doodle;
    }
    std::vector<int> ranks(kBlueNoiseMask.begin(), kBlueNoiseMask.end());
    std::sort(ranks.begin(), ranks.end());
    for (int i = 0; i < kBlueNoiseSize * kBlueNoiseSize; ++i) ASSERT_EQ(ranks[static_cast<std::size_t>(i)], i);
}

// A threshold mask spreads every tone evenly: at every grey, every 16 x 16
// window of a flat area, wherever it lies, holds the tone's share of ink
// within a few percent. A mask whose high thresholds bunch together draws a
// flat light grey as white blobs among the dots.
TEST(ConversionMethod, ThresholdMasksKeepEveryGreyInEveryWindow) {
    constexpr int kSide = 16;
    const struct {
        ConversionMethod method;
        double tolerance;
    } cases[] = {{ConversionMethod::Ordered, 1.0 / 64}, {ConversionMethod::BlueNoise, 0.04}};
    for (const auto& c : cases) {
        double worst = 0;
        int worstLevel = 0;
        for (int level = 0; level <= 255; ++level) {
            Doodle doodle;
            halftone(c.method, flatTones(static_cast<float>(level) / 255.0f), doodle);
            // Sums of ink above and left of each corner, for any window at once.
            std::vector<int> sums(static_cast<std::size_t>(kDoodleWidth + 1) * (kDoodleHeight + 1), 0);
            const auto sum = [&sums](int x, int y) -> int& {
                return sums[static_cast<std::size_t>(y) * (kDoodleWidth + 1) + x];
            };
            for (int y = 0; y < kDoodleHeight; ++y) {
                for (int x = 0; x < kDoodleWidth; ++x)
                    sum(x + 1, y + 1) = doodle.at(x, y) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
            }
            for (int top = 0; top + kSide <= kDoodleHeight; ++top) {
                for (int left = 0; left + kSide <= kDoodleWidth; ++left) {
                    const int ink = sum(left + kSide, top + kSide) - sum(left, top + kSide) - sum(left + kSide, top) +
                                    sum(left, top);
                    const double off = std::abs(ink / double(kSide * kSide) - (1.0 - level / 255.0));
                    if (off > worst) {
                        worst = off;
                        worstLevel = level;
                    }
                }
            }
        }
        EXPECT_LE(worst, c.tolerance) << methodName(c.method) << " grey " << worstLevel;
    }
}

// The energy of a 64 x 64 plane at the lowest frequencies, wavelengths of 16
// pixels and up (but not the mean): where the eye sees a mask's blotches.
double lowFrequencyEnergy(const std::vector<double>& plane) {
    constexpr int kSide = 64;
    constexpr int kHighest = 4;  // cycles across the plane
    double mean = 0;
    for (const double value : plane) mean += value / plane.size();
    std::array<double, kSide> cosines{}, sines{};
    for (int k = 0; k < kSide; ++k) {
        cosines[static_cast<std::size_t>(k)] = std::cos(2 * std::numbers::pi * k / kSide);
        sines[static_cast<std::size_t>(k)] = std::sin(2 * std::numbers::pi * k / kSide);
    }
    double energy = 0;
    for (int v = -kHighest; v <= kHighest; ++v) {
        for (int u = -kHighest; u <= kHighest; ++u) {
            if ((u == 0 && v == 0) || u * u + v * v > kHighest * kHighest) continue;
            double re = 0, im = 0;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const auto phase = static_cast<std::size_t>(((u * x + v * y) % kSide + kSide) % kSide);
                    const double value = plane[static_cast<std::size_t>(y * kSide + x)] - mean;
                    re += value * cosines[phase];
                    im -= value * sines[phase];
                }
            }
            energy += re * re + im * im;
        }
    }
    return energy;
}

// Blue noise has next to nothing at low frequencies, in the mask itself and
// in the pattern it draws of every tone; a mask of white noise (the ranks
// shuffled) has as much there as anywhere.
TEST(ConversionMethod, BlueNoiseMaskHasLittleLowFrequencyEnergy) {
    constexpr int kCount = kBlueNoiseSize * kBlueNoiseSize;
    static_assert(kBlueNoiseSize == 64);
    std::vector<int> blue(kBlueNoiseMask.begin(), kBlueNoiseMask.end());
    std::vector<int> white(blue);
    std::shuffle(white.begin(), white.end(), std::mt19937(3));
    const auto ranks = [](const std::vector<int>& mask) { return std::vector<double>(mask.begin(), mask.end()); };
    EXPECT_LT(lowFrequencyEnergy(ranks(blue)), 0.1 * lowFrequencyEnergy(ranks(white)));
    const auto pattern = [](const std::vector<int>& mask, int paper) {
        std::vector<double> plane(mask.size());
        for (std::size_t i = 0; i < mask.size(); ++i) plane[i] = mask[i] < paper ? 1.0 : 0.0;
        return plane;
    };
    for (int k = 1; k < 16; ++k) {
        const int paper = k * kCount / 16;
        EXPECT_LT(lowFrequencyEnergy(pattern(blue, paper)), 0.1 * lowFrequencyEnergy(pattern(white, paper)))
            << k << "/16";
    }
}

TEST(ConversionMethod, ThresholdsAreTheBlackAndWhitePoints) {
    ConversionOptions options;
    options.thresholdLow = 300;
    options.thresholdHigh = 600;
    const struct {
        int level;  // a grey's sum is three times its level
        double ink;
    } cases[] = {{0, 1.0},       {90, 1.0},   {100, 1.0}, {101, 0.99}, {150, 0.5},
                 {175, 1.0 / 4}, {199, 0.01}, {200, 0.0}, {255, 0.0}};
    for (const ConversionMethod method : kToneMethods) {
        for (const auto& c : cases) {
            const TestPicture picture(192, 64, grey(c.level));
            MethodOptions chosen;
            chosen.method = method;
            Doodle doodle;
            convertPicture(picture.view(), nullptr, options, chosen, doodle);
            EXPECT_NEAR(inkShare(doodle), c.ink, 0.03) << methodName(method) << " grey " << c.level;
            if (c.ink == 1.0 || c.ink == 0.0) {
                EXPECT_EQ(inkShare(doodle), c.ink) << methodName(method) << " " << c.level;
            }
        }
    }
    EXPECT_EQ(defaultThresholds(ConversionMethod::Thresholds), (ThresholdRange{256, 512}));
    EXPECT_EQ(defaultThresholds(ConversionMethod::Best), (ThresholdRange{0, 765}));
}

double plainMean(const TestPicture& picture, PicturePyramid::Brightness kind, int x0, int y0, int x1, int y1) {
    double total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = picture.words[std::size_t(y) * picture.width + x];
            const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            total += kind == PicturePyramid::Brightness::Sum ? r + g + b : 3 * (0.299 * r + 0.587 * g + 0.114 * b);
        }
    }
    return total / ((x1 - x0) * (y1 - y0));
}

TEST(ConversionMethod, AreaSamplingIsThePlainAverage) {
    // Odd sizes, so that the coarser levels have squares cut by the edges.
    const TestPicture picture = randomPicture(333, 101, 11);
    const PicturePyramid pyramid(picture.view());
    EXPECT_EQ(pyramid.levelCount(), 10);  // 333 -> 167 -> ... -> 1
    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) {
        const int x0 = static_cast<int>(random() % 300), y0 = static_cast<int>(random() % 90);
        const int size = 1 + static_cast<int>(random() % 40);
        const int x1 = std::min(x0 + size, picture.width), y1 = std::min(y0 + size, picture.height);
        for (const auto kind : {PicturePyramid::Brightness::Sum, PicturePyramid::Brightness::Luma}) {
            const PicturePyramid::AreaMean mean = pyramid.areaMean(kind, x0, y0, x1, y1);
            const double exact = plainMean(picture, kind, x0, y0, x1, y1);
            // Squares cut by the rectangle count as evenly bright, which for
            // random pixels is off by a little.
            EXPECT_NEAR(mean.mean, exact, 1 + 400.0 / size) << x0 << "," << y0 << " " << size;
            EXPECT_DOUBLE_EQ(mean.inside, 1.0);
        }
    }
    // Rectangles on the squares' own edges are exact up to rounding.
    for (const int size : {2, 4, 8, 16, 32, 64}) {
        for (int x0 = 0; x0 + size <= picture.width; x0 += size * 3) {
            const PicturePyramid::AreaMean mean =
                pyramid.areaMean(PicturePyramid::Brightness::Sum, x0, 0, x0 + size, size);
            EXPECT_NEAR(mean.mean, plainMean(picture, PicturePyramid::Brightness::Sum, x0, 0, x0 + size, size), 0.05);
        }
    }
    // Half the rectangle beyond the right edge: the inside's mean, half inside.
    const PicturePyramid::AreaMean edge = pyramid.areaMean(PicturePyramid::Brightness::Sum, 323, 0, 343, 10);
    EXPECT_NEAR(edge.mean, plainMean(picture, PicturePyramid::Brightness::Sum, 323, 0, 333, 10), 40.0);
    EXPECT_DOUBLE_EQ(edge.inside, 0.5);
}

// Fine stripes that the nearest pixel reads as one colour average to grey.
TEST(ConversionMethod, AreaSamplingSeesFineDetail) {
    TestPicture picture(1920, 640);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.at(x, y) = grey(x % 10 < 5 ? 0 : 255);
    }
    ConversionOptions options;
    options.scale = 0.1f;
    MethodOptions area;
    area.resampling = Resampling::Area;
    Doodle doodle;
    convertPicture(picture.view(), nullptr, options, area, doodle);
    // Every sample a grey sum near 382: the checkerboard of the rule.
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) ASSERT_EQ(doodle.at(x, y), (x + y) & 1) << x << "," << y;
    }
    // The nearest pixels are each black or white: whole columns of ink or paper.
    convertPicture(picture.view(), nullptr, options, MethodOptions{}, doodle);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 1; y < kDoodleHeight; ++y) ASSERT_EQ(doodle.at(x, y), doodle.at(x, 0)) << x << "," << y;
    }

    // The pyramid made once gives the same doodle as one made for the call.
    const PicturePyramid pyramid(picture.view());
    MethodOptions best;
    best.method = ConversionMethod::Best;
    Doodle own, shared;
    convertPicture(picture.view(), nullptr, options, best, own);
    convertPicture(picture.view(), &pyramid, options, best, shared);
    EXPECT_EQ(own, shared);
}

TEST(ConversionMethod, ToneComesBeforeTheMethodAndLeavesTheMarginPaper) {
    // A black picture in the left half of the doodle.
    const TestPicture picture(96, 64, grey(0));
    MethodOptions chosen;
    chosen.method = ConversionMethod::Ordered;
    chosen.tone.invert = true;
    Doodle doodle;
    convertPicture(picture.view(), nullptr, wholeRange(), chosen, doodle);
    EXPECT_EQ(inkShare(doodle), 0.0);
    // The rule inverted: the black picture becomes paper, the margin stays paper.
    MethodOptions rule;
    rule.tone.invert = true;
    convertPicture(picture.view(), nullptr, ConversionOptions{}, rule, doodle);
    EXPECT_EQ(inkShare(doodle), 0.0);

    // gamma above 1 brightens, contrast pushes away from the middle.
    const TestPicture dark(192, 64, grey(64));
    const auto ink = [&](ToneOptions tone) {
        MethodOptions options;
        options.method = ConversionMethod::Ordered;
        options.tone = tone;
        Doodle d;
        convertPicture(dark.view(), nullptr, wholeRange(), options, d);
        return inkShare(d);
    };
    const double plain = ink({});
    EXPECT_NEAR(plain, 0.75, 0.02);
    EXPECT_NEAR(ink({2.0, 0, false}), 1.0 - std::sqrt(64 / 255.0), 0.02);
    EXPECT_NEAR(ink({0.5, 0, false}), 1.0 - std::pow(64 / 255.0, 2.0), 0.02);
    EXPECT_NEAR(ink({1.0, 50, false}), 0.5 + (0.75 - 0.5) * 2, 0.02);
    EXPECT_NEAR(ink({1.0, -100, false}), 0.5 + (0.75 - 0.5) / 4, 0.02);
    EXPECT_NEAR(ink({1.0, 0, true}), 0.25, 0.02);
}

// The measure the doodles are judged by, written out plainly: both
// pictures blurred (sigma 1.2, edges mirrored), then structural similarity
// in Gaussian windows (sigma 1.5), averaged.
std::vector<double> mirroredBlur(const std::vector<double>& plane, double sigma) {
    const int radius = static_cast<int>(std::nearbyint(3 * sigma - 0.01));  // 3.6 -> 4, 4.5 -> 4
    std::vector<double> taps;
    double total = 0;
    for (int i = -radius; i <= radius; ++i) total += std::exp(-i * i / (2 * sigma * sigma));
    for (int i = -radius; i <= radius; ++i) taps.push_back(std::exp(-i * i / (2 * sigma * sigma)) / total);
    const auto mirror = [](int i, int size) { return i < 0 ? -i : i >= size ? 2 * (size - 1) - i : i; };
    std::vector<double> across(plane.size()), both(plane.size());
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum +=
                    taps[std::size_t(i + radius)] * plane[std::size_t(y) * kDoodleWidth + mirror(x + i, kDoodleWidth)];
            across[std::size_t(y) * kDoodleWidth + x] = sum;
        }
    }
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += taps[std::size_t(i + radius)] *
                       across[std::size_t(mirror(y + i, kDoodleHeight)) * kDoodleWidth + x];
            both[std::size_t(y) * kDoodleWidth + x] = sum;
        }
    }
    return both;
}

// The doodle as a plane, paper 1 and ink 0.
std::vector<double> paperOf(const Doodle& doodle) {
    std::vector<double> paper(kDoodlePixelCount);
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) paper[std::size_t(y) * kDoodleWidth + x] = doodle.at(x, y) ? 0.0 : 1.0;
    }
    return paper;
}

// The eye's view of a doodle: both blurred alike, the squared difference.
double blurredError(const Doodle& doodle, const Tones& tones) {
    std::vector<double> difference = paperOf(doodle);
    for (std::size_t i = 0; i < difference.size(); ++i) difference[i] -= tones[i];
    double error = 0;
    for (const double seen : mirroredBlur(difference, 1.2)) error += seen * seen;
    return error;
}

double blurredSimilarity(const Doodle& doodle, const Tones& tones) {
    const std::vector<double> tone(tones.begin(), tones.end());
    const auto a = mirroredBlur(tone, 1.2), b = mirroredBlur(paperOf(doodle), 1.2);
    std::vector<double> aa(a.size()), bb(a.size()), ab(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        aa[i] = a[i] * a[i];
        bb[i] = b[i] * b[i];
        ab[i] = a[i] * b[i];
    }
    const auto ma = mirroredBlur(a, 1.5), mb = mirroredBlur(b, 1.5);
    const auto saa = mirroredBlur(aa, 1.5), sbb = mirroredBlur(bb, 1.5), sab = mirroredBlur(ab, 1.5);
    constexpr double c1 = 0.01 * 0.01, c2 = 0.03 * 0.03;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += ((2 * ma[i] * mb[i] + c1) * (2 * (sab[i] - ma[i] * mb[i]) + c2)) /
               ((ma[i] * ma[i] + mb[i] * mb[i] + c1) * (saa[i] - ma[i] * ma[i] + sbb[i] - mb[i] * mb[i] + c2));
    }
    return sum / double(a.size());
}

// A ramp with a disc of fine rings, smooth tones and edges: best looks more
// like it than Floyd-Steinberg by the measure it is made for, and still comes
// nearer in plain blurred error, though in a gradient it trades a little of
// that for an even texture (one lattice over several tones).
TEST(ConversionMethod, BestLooksMoreLikeTheTonesThanFloydSteinberg) {
    Tones tones;
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) {
            const double dx = x - 140.0, dy = y - 32.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            tones[std::size_t(y) * kDoodleWidth + x] = static_cast<float>(r < 20 ? 0.5 + 0.4 * std::sin(r) : x / 191.0);
        }
    }
    Doodle floyd, best;
    halftone(ConversionMethod::FloydSteinberg, tones, floyd);
    halftone(ConversionMethod::Best, tones, best);
    EXPECT_GT(blurredSimilarity(best, tones), blurredSimilarity(floyd, tones) + 0.05);
    EXPECT_LT(blurredError(best, tones), 0.9 * blurredError(floyd, tones));
}

// In a gradient best takes one lattice over several tones, a share of paper
// a little off each (within 0.05), rather than a seam at every step of
// tone; every band of 16 columns across a ramp keeps its tone within that.
TEST(ConversionMethod, BestKeepsGradientsInProportion) {
    for (const auto& [from, to] : {std::pair{0.0, 1.0}, std::pair{0.1, 0.25}, std::pair{0.3, 0.5},
                                   std::pair{0.55, 0.75}, std::pair{0.8, 0.95}}) {
        Tones tones;
        for (int y = 0; y < kDoodleHeight; ++y) {
            for (int x = 0; x < kDoodleWidth; ++x)
                tones[std::size_t(y) * kDoodleWidth + x] = static_cast<float>(from + (to - from) * x / 191.0);
        }
        Doodle doodle;
        halftone(ConversionMethod::Best, tones, doodle);
        for (int left = 0; left < kDoodleWidth; left += 16) {
            double paper = 0, tone = 0;
            for (int y = 0; y < kDoodleHeight; ++y) {
                for (int x = left; x < left + 16; ++x) {
                    paper += doodle.at(x, y) ? 0.0 : 1.0;
                    tone += tones[std::size_t(y) * kDoodleWidth + x];
                }
            }
            EXPECT_NEAR(paper / (16 * kDoodleHeight), tone / (16 * kDoodleHeight), 0.05)
                << from << " to " << to << " at " << left;
        }
    }
}

// The last step of best raises the measure itself, as computed here apart,
// and keeps the tone: starting from Floyd-Steinberg on a photograph-like
// field of gradients, a disc of rings and grain.
TEST(ConversionMethod, SimilaritySearchRaisesTheMeasureAndKeepsTheTone) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> grain(-0.03f, 0.03f);
    Tones tones;
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < kDoodleWidth; ++x) {
            const double dx = x - 60.0, dy = y - 30.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double tone = r < 22 ? 0.5 + 0.35 * std::sin(r / 2) : 0.1 + 0.8 * x / 191.0;
            tones[std::size_t(y) * kDoodleWidth + x] = std::clamp(static_cast<float>(tone) + grain(random), 0.0f, 1.0f);
        }
    }
    Doodle doodle;
    halftone(ConversionMethod::FloydSteinberg, tones, doodle);
    const double before = blurredSimilarity(doodle, tones);
    const double inkBefore = inkShare(doodle);
    improveSimilarity(tones, doodle);
    EXPECT_GT(blurredSimilarity(doodle, tones), before + 0.02);
    EXPECT_NEAR(inkShare(doodle), inkBefore, 0.01);
}

// How unevenly a flat tone looks to the eye: the variance of the blurred
// doodle away from its edges.
double mottle(const Doodle& doodle) {
    constexpr int kMargin = 8;
    const std::vector<double> seen = mirroredBlur(paperOf(doodle), 1.2);
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = kMargin; y < kDoodleHeight - kMargin; ++y) {
        for (int x = kMargin; x < kDoodleWidth - kMargin; ++x) {
            const double value = seen[std::size_t(y) * kDoodleWidth + x];
            sum += value;
            squares += value * value;
            ++count;
        }
    }
    return squares / count - (sum / count) * (sum / count);
}

TEST(ConversionMethod, BestDrawsSmoothTonesEvenly) {
    for (const float tone : {0.1f, 0.2f, 0.3f, 0.45f, 0.6f, 0.8f, 0.9f}) {
        Tones tones;
        tones.fill(tone);
        Doodle floyd, best;
        halftone(ConversionMethod::FloydSteinberg, tones, floyd);
        halftone(ConversionMethod::Best, tones, best);
        EXPECT_LT(mottle(best), 0.5 * mottle(floyd)) << tone;
        EXPECT_NEAR(1.0 - inkShare(best), tone, 0.03) << tone;
    }
}

TEST(ConversionMethod, FitCentresToTheNearestPixelBesideTheRule) {
    // 741 x 247: the float scale overshoots 192 / 741 by a hair.
    const ConversionOptions rule = fitOptions({}, 741, 247);
    EXPECT_EQ(rule.offsetX, 1);
    EXPECT_EQ(rule.offsetY, 1);
    const ConversionOptions nearest = fitOptions({}, 741, 247, ConversionMethod::Best);
    EXPECT_EQ(nearest.scale, rule.scale);
    EXPECT_EQ(nearest.offsetX, 0);
    EXPECT_EQ(nearest.offsetY, 0);
    // 30.848 free rows above: the rule's floor 30, the nearest 31.
    EXPECT_EQ(fitOptions({}, 1000, 12).offsetY, -30);
    const struct {
        int width, height, offsetX, offsetY;
    } cases[] = {{512, 170, 0, 0},   {100, 100, -64, 0}, {1000, 10, 0, -31}, {1000, 11, 0, -31},
                 {1000, 12, 0, -31}, {190, 64, -1, 0},   {193, 64, 0, 0}};
    for (const auto& c : cases) {
        const ConversionOptions fitted = fitOptions({}, c.width, c.height, ConversionMethod::FloydSteinberg);
        EXPECT_EQ(fitted.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_EQ(fitted.offsetY, c.offsetY) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace varnel
