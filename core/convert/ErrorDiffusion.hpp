#pragma once

#include "convert/Tones.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

// Floyd and Steinberg's error diffusion, in a serpentine scan.
void floydSteinberg(const Tones& tones, Doodle& doodle);
// Atkinson's error diffusion, passing the whole error on.
void atkinson(const Tones& tones, Doodle& doodle);

}  // namespace varnel
