#pragma once

#include <QImage>
#include <QString>

#include "convert/ConversionRule.hpp"

namespace varnel {

// A picture file decoded once and held in memory for the conversion rule.
// Only BMP, PNG, GIF and JPEG count, told by the file's content, not its
// name; of an animated GIF the first frame. Pixels are used as the file
// stores them: no colour management, no orientation, no gamma, and a
// transparent pixel keeps the colour stored under it.
class Picture {
public:
    // Refuses pictures whose decoded form would pass this many megabytes.
    static constexpr int kAllocationLimitMb = 1024;

    Picture() = default;
    // Holds a picture decoded elsewhere, exactly as a load would hold it.
    explicit Picture(QImage decoded);

    // False for a missing file, a file holding no picture of the four
    // formats, an empty picture or one too large; the picture then stays empty.
    bool load(const QString& path);

    bool isNull() const { return m_pixels.isNull(); }
    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    // 0xAARRGGBB; the alpha byte means nothing to the rule.
    QRgb colourAt(int x, int y) const { return view().ColourAt(x, y); }
    PictureView view() const;

private:
    QImage m_pixels;  // always QImage::Format_ARGB32: straight, never premultiplied
};

}  // namespace varnel
