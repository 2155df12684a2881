#pragma once

#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"

namespace varnel {

// The options at which a whole picture of width x height pixels fits the
// 192 x 64 doodle, centred: the scale is the float nearest to the exact
// min(192 / width, 64 / height), and the offsets are
// -floor((192 - width * scale) / 2) and -floor((64 - height * scale) / 2),
// both taken with the float scale exactly. The thresholds are kept. Width
// and height are at least 1.
// The methods other than Thresholds centre to the nearest doodle pixel
// instead, -ceil((192 - width * scale) / 2 - 1/2) and the same for the
// rows: the float scale may overshoot the exact one by a hair, and the
// floor then moves the whole picture a doodle pixel off its place, which a
// method reproducing detail shows plainly. Thresholds keeps the floor, so
// that its doodles stay as they have always been.
ConversionOptions fitOptions(ConversionOptions options, int width, int height,
                             ConversionMethod method = ConversionMethod::Thresholds);

// The zoom slider position whose scale lies nearest to scale on the
// slider's logarithmic scale, held within the slider's range.
int zoomPositionNearest(float scale);

}  // namespace varnel
