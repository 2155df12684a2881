#pragma once

#include "convert/Tones.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

// The best method: the doodle that looks most like the tones, as the eye
// sees both. Smooth areas take regular lattices; a search joins them to
// each other and to the detail; the similarity itself has the last word.
void drawBest(const Tones& tones, Doodle& doodle);

}  // namespace varnel
