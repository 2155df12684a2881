#pragma once

#include <QImage>

#include "doodle/Doodle.hpp"

namespace varnel {

// Sets every pixel of a 192 x 64 RGB32 raster from the doodle: black ink,
// white paper. The main window and the options dialog's preview both draw so.
inline void paintDoodle(const Doodle& doodle, QImage& raster) {
    for (int y = 0; y < kDoodleHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(raster.scanLine(y));
        for (int x = 0; x < kDoodleWidth; ++x) {
            line[x] = doodle.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
}

}  // namespace varnel
