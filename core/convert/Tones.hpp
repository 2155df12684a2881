#pragma once

#include <array>

#include "doodle/Doodle.hpp"

namespace varnel {

// The tone of every doodle pixel, row by row: 0 is ink, 1 paper.
using Tones = std::array<float, kDoodlePixelCount>;

}  // namespace varnel
