#pragma once

#include <QString>
#include <limits>

#include "draw/DoodleDrawing.hpp"

namespace varnel {

// The sizes the editor and varnel-cli offer for text, in pixels.
inline constexpr int kDoodleTextSmallest = 8;
inline constexpr int kDoodleTextLargest = 64;

struct DoodleTextStyle {
    QString family;
    int pixelSize = 12;  // brought within kDoodleTextSmallest ... kDoodleTextLargest
    bool bold = false;
};

// An installed font family that writes Chinese legibly at 12 pixels without
// smoothing: the first of a short list of known ones, else any family that
// writes Simplified Chinese, else the system's own font. Needs a
// QGuiApplication.
QString defaultDoodleTextFamily();

// The text, one line of it, drawn without smoothing: every pixel of the mask
// is ink or not, and the same text, style and fonts always give the same
// mask. The mask is the text's line: its left edge where writing starts, its
// top the font's ascent above the baseline, its height the font's ascent and
// descent, its width the text's advance (wider where the last glyph reaches
// past it). Line breaks are written as spaces. An empty text gives an empty
// mask. Needs a QGuiApplication.
//
// reach is how far right of the line's left edge anything of it can be seen:
// a line that goes on beyond it is cut there or a little beyond, and its
// mask is narrower, the pixels up to reach being those of the whole line.
// Raises std::bad_alloc when there is not the memory for the line's pixels.
DoodleMask renderDoodleText(const QString& text, const DoodleTextStyle& style,
                            int reach = std::numeric_limits<int>::max());

}  // namespace varnel
