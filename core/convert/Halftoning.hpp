#pragma once

#include <array>

#include "convert/ConversionMethod.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

// The tone of every doodle pixel, row by row: 0 is ink, 1 paper.
using Tones = std::array<float, kDoodlePixelCount>;

// Ink and paper reproducing the tones with one of the methods other than
// Thresholds.
void halftone(ConversionMethod method, const Tones& tones, Doodle& doodle);

}  // namespace varnel
