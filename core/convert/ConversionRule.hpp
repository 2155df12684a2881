#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "doodle/Doodle.hpp"

namespace varnel {

// How a picture becomes a doodle: the doodle pixel (x, y) samples the picture
// at ((x + offsetX) / scale, (y + offsetY) / scale), and the sample's
// brightness R + G + B decides: below thresholdLow ink, from there up to
// below thresholdHigh a checkerboard fixed to the doodle's own grid, from
// thresholdHigh up paper. Outside the picture the colour is white.
struct ConversionOptions {
    std::int32_t thresholdLow = 256;
    std::int32_t thresholdHigh = 512;
    std::int32_t offsetX = 0;  // positive moves the picture left
    std::int32_t offsetY = 0;  // positive moves the picture up
    float scale = 1.0f;        // doodle pixels per picture pixel; kept in single precision

    friend bool operator==(const ConversionOptions&, const ConversionOptions&) = default;
};

// A decoded picture as the rule reads it: rows of 32-bit 0xAARRGGBB words in
// the machine's byte order (QImage::Format_ARGB32), alpha ignored. The rows
// may hold only a rectangle of the picture, starting at (originX, originY):
// width and height are still the whole picture's, and only pixels inside the
// rectangle may be read.
struct PictureView {
    int width = 0;
    int height = 0;
    const std::uint8_t* bits = nullptr;  // the held rectangle's top-left pixel
    std::ptrdiff_t bytesPerLine = 0;
    int originX = 0;
    int originY = 0;

    std::uint32_t colourAt(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(bits + bytesPerLine * (y - originY))[x - originX];
    }
};

// The threshold sliders of the conversion options run from 0 to 768: past
// 765, the brightest sum, a threshold takes in every colour.
inline constexpr int kThresholdMax = 768;

// The zoom slider runs from 0 to 200; position p is the scale
// 10^((p - 100) / 100), each step held in single precision as the options
// hold it: 0.1 at 0, 1.0 at 100, 10.0 at 200.
inline constexpr int kZoomPositionMin = 0;
inline constexpr int kZoomPositionMax = 200;
inline constexpr int kZoomPositionOne = 100;
float scaleOfZoomPosition(int position);

// The picture column or row that a doodle column or row samples: the
// numerator divided once in double precision by the single-precision scale,
// truncated toward zero. Nothing when the quotient is beyond 32 bits.
std::optional<std::int32_t> sampleCoordinate(std::int64_t numerator, float scale);

// A rectangle of picture pixels: columns x to x + width - 1, rows y to
// y + height - 1.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The smallest rectangle holding every pixel that the conversion with these
// options reads from a picture of width x height pixels; empty when every
// sample falls outside the picture. A view holding only this rectangle
// converts to the same doodle as the whole picture.
PictureRect sampledRegion(int width, int height, const ConversionOptions& options);

// 1 (ink) or 0 (paper) for doodle pixel (x, y).
std::uint8_t convertImageToDoodle(const PictureView& picture, const ConversionOptions& options, int x, int y);

// The forms of the whole-doodle conversion below, which give the same doodle:
// Native uses the processor's vector instructions where the build has them
// (SSE2 on x86) and is the portable form elsewhere; Portable is the form that
// builds without them run, so that tests check it on x86 too.
enum class ConversionForm { Native, Portable };

// all 12288 pixels at once, equal to convertImageToDoodle at every (x, y).
void convertImageToDoodle(const PictureView& picture, const ConversionOptions& options, Doodle& doodle,
                          ConversionForm form = ConversionForm::Native);

}  // namespace varnel
