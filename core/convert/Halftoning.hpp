#pragma once

#include "convert/ConversionMethod.hpp"
#include "convert/Tones.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

// Ink and paper reproducing the tones with one of the methods other than
// Thresholds.
void halftone(ConversionMethod method, const Tones& tones, Doodle& doodle);

}  // namespace varnel
