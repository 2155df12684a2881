#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "convert/ConversionRule.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

// How the brightness of a picture becomes ink and paper. Thresholds is the
// rule of ConversionRule.hpp; the others reproduce the tones between the two
// thresholds, which they take as the black and white points: a brightness at
// or below thresholdLow is ink, at or above thresholdHigh paper, and in
// between the share of paper grows in proportion.
enum class ConversionMethod { Thresholds, FloydSteinberg, Atkinson, Ordered, BlueNoise, Best };

inline constexpr std::array kConversionMethods{
    ConversionMethod::Thresholds, ConversionMethod::FloydSteinberg, ConversionMethod::Atkinson,
    ConversionMethod::Ordered,    ConversionMethod::BlueNoise,      ConversionMethod::Best,
};

// "thresholds", "floyd-steinberg", "atkinson", "ordered", "blue-noise", "best".
std::string_view methodName(ConversionMethod method);
// The method as the user reads it, in Chinese; shown through translated().
std::string_view methodLabel(ConversionMethod method);
// The method of that exact name; nothing for any other text.
std::optional<ConversionMethod> methodFromName(std::string_view name);

// What the live preview draws while the user drags or moves a control: the
// method itself, or for a slow one a fast method that looks much like it.
ConversionMethod previewMethod(ConversionMethod method);

// The thresholds a conversion starts from where the user has not set them:
// today's 256 and 512 for Thresholds; for the others, which take them as the
// black and white points, the whole range, so that every tone of a
// photograph keeps its place.
struct ThresholdRange {
    std::int32_t low = 0;
    std::int32_t high = 0;
    friend bool operator==(const ThresholdRange&, const ThresholdRange&) = default;
};
ThresholdRange defaultThresholds(ConversionMethod method);

// How a doodle pixel takes its brightness from the picture. Nearest reads the
// one picture pixel the rule reads. Area averages the picture's pixels under
// the doodle pixel when the zoom shrinks the picture (scale below 1), and
// reads like Nearest when the zoom enlarges it. at the picture's edges a
// doodle pixel at least half on the picture shows the mean of its part on
// the picture, and one less than half on it is paper.
enum class Resampling { Nearest, Area };

// Nearest for Thresholds, as the rule has always read; Area for the others.
Resampling defaultResampling(ConversionMethod method);

// Applied to the picture's brightness before the method, in this order:
// invert, contrast, gamma. Pixels beyond the picture's edges stay paper.
struct ToneOptions {
    double gamma = 1.0;  // kGammaMin to kGammaMax; above 1 brightens the middle tones
    int contrast = 0;    // kContrastMin to kContrastMax; 0 leaves the tones alone
    bool invert = false;

    bool isNeutral() const { return gamma == 1.0 && contrast == 0 && !invert; }
    friend bool operator==(const ToneOptions&, const ToneOptions&) = default;
};

inline constexpr double kGammaMin = 0.5;
inline constexpr double kGammaMax = 2.5;
// contrast c multiplies the distance from middle grey by 4^(c / 100): a
// quarter at the minimum, four times at the maximum.
inline constexpr int kContrastMin = -100;
inline constexpr int kContrastMax = 100;

struct MethodOptions {
    ConversionMethod method = ConversionMethod::Thresholds;
    std::optional<Resampling> resampling;  // nothing: the method's default
    ToneOptions tone;

    Resampling effectiveResampling() const { return resampling.value_or(defaultResampling(method)); }
    // Whether the conversion may read any pixel of the picture, so that the
    // view given to it must hold the whole picture, not a sampled region.
    bool needsWholePicture() const { return effectiveResampling() == Resampling::Area; }
    friend bool operator==(const MethodOptions&, const MethodOptions&) = default;
};

// Averages of a picture's brightness over squares of 2 x 2, 4 x 4, 8 x 8, ...
// pixels, made once when a picture is loaded, so that area sampling at any
// zoom reads a few values for each doodle pixel, never the picture's
// millions of pixels. The picture itself is the finest level: it is read in
// place and must outlive the pyramid.
class PicturePyramid {
public:
    // The view holds the whole picture.
    explicit PicturePyramid(const PictureView& whole);

    // Which brightness a value is: the sum R + G + B of the rule, or Rec. 601
    // luma on the same scale, 3 x (0.299 R + 0.587 G + 0.114 B), which the
    // tone-reproducing methods use since it is what the eye sees as light.
    enum class Brightness { Sum, Luma };

    // The mean brightness (0 to 765) over the picture's part of the
    // rectangle [x0, x1) x [y0, y1) in picture pixels, and the share of the
    // rectangle that lies inside the picture (0 to 1). Nothing inside: mean 0.
    struct AreaMean {
        double mean = 0.0;
        double inside = 0.0;
    };
    AreaMean areaMean(Brightness kind, double x0, double y0, double x1, double y1) const;

    const PictureView& picture() const { return m_picture; }
    int levelCount() const { return static_cast<int>(m_levels.size()) + 1; }

private:
    friend class AreaSampler;
    // Level k >= 1 holds ceil(width / 2^k) x ceil(height / 2^k) squares,
    // each the mean brightness of the picture pixels it covers, in 64ths.
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint16_t> sums;
        std::vector<std::uint16_t> lumas;
    };
    PictureView m_picture;
    std::vector<Level> m_levels;  // m_levels[k - 1] is level k
};

// The whole doodle from a picture with a method. With Thresholds, Nearest
// sampling and a neutral tone this is convertImageToDoodle exactly. The
// pyramid, when given, is the view's picture's; when it is not given and the
// conversion samples areas, one is made for this call (the view then holds
// the whole picture).
void convertPicture(const PictureView& picture, const PicturePyramid* pyramid, const ConversionOptions& options,
                    const MethodOptions& method, Doodle& doodle);

}  // namespace varnel
