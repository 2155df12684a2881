#pragma once

#include <QImage>
#include <QString>

#include "convert/ConversionRule.hpp"

// A picture file decoded once and held in memory for the conversion rule.
// Only BMP, PNG, GIF and JPEG count, told by the file's content, not its
// name; of an animated GIF the first frame. Pixels are used as the file
// stores them: no colour management, no orientation, no gamma, and a
// transparent pixel keeps the colour stored under it.
class CImage {
public:
    // Refuses pictures whose decoded form would pass this many megabytes.
    static constexpr int kAllocationLimitMb = 1024;

    // False for a missing file, a file holding no picture of the four
    // formats, an empty picture or one too large; the object then stays empty.
    bool Load(const QString& path);
    // Holds a picture decoded elsewhere, exactly as a load would hold it.
    void Adopt(QImage decoded);

    bool IsNull() const { return m_pixels.isNull(); }
    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    // 0xAARRGGBB; the alpha byte means nothing to the rule.
    QRgb ColourAt(int x, int y) const { return View().ColourAt(x, y); }
    varnel::PictureView View() const;

private:
    QImage m_pixels;  // always QImage::Format_ARGB32: straight, never premultiplied
};
