#pragma once

#include "convert/ConversionRule.hpp"

namespace varnel {

// The options at which a whole picture of width x height pixels fits the
// 192 x 64 doodle, centred: the scale is the float nearest to the exact
// min(192 / width, 64 / height), and the offsets are
// -floor((192 - width * scale) / 2) and -floor((64 - height * scale) / 2),
// both taken with the float scale exactly. The thresholds are kept. Width
// and height are at least 1.
ConversionOptions FitOptions(ConversionOptions options, int width, int height);

// The zoom slider position whose scale lies nearest to scale on the
// slider's logarithmic scale, held within the slider's range.
int ZoomPositionNearest(float scale);

}  // namespace varnel
