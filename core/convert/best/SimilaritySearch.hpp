#pragma once

#include "convert/Tones.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

// The last step of the best method: ink and paper toggled, or swapped with a
// neighbour, wherever that makes the doodle more like the tones by the
// measure of how alike a 1-bit picture and its photograph look: both blurred
// as the eye blurs them (a Gaussian of sigma 1.2 pixels, the doodle's edges
// mirrored), then compared by structural similarity in Gaussian windows of
// sigma 1.5 (Wang, Bovik, Sheikh and Simoncelli, 2004).
//
// That measure is far from quadratic in the doodle's pixels: in a smooth
// area a single pixel's speck changes the local variance by about as much
// as the constant that steadies it. So each change is weighed by working
// the measure out again in the windows near it, and a change made updates
// every window it reaches, so that what is weighed is always the doodle as
// it stands. A cheap forecast (first order, with the variance's own second
// order) ranks the candidate changes in each round, and only the most
// promising are weighed.
void improveSimilarity(const Tones& tones, Doodle& doodle);

}  // namespace varnel
