#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "draw/DoodleDrawing.hpp"

namespace varnel {

// The pixel font: bitmap glyphs drawn as they are, pixel for pixel, so that a
// text looks the same in the window, on the page and from varnel-cli on any
// machine, whatever fonts it has.
//   8 px   Latin and symbols from misc-fixed 5x8; Chinese and the other
//          full-width characters from the 12-pixel glyphs, no 8-pixel
//          Chinese being legible
//   12 px  efont's 12-pixel glyphs
//   16 px  GNU Unifont
inline constexpr int kPixelFontSizes[] = {8, 12, 16};
bool isPixelFontSize(int size);

// A table that is not one that make_pixel_font.py writes.
class PixelFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The glyph table, as make_pixel_font.py writes it. The programs build one
// in; the web page loads its smaller one from a file when first needed.
class PixelFont {
public:
    // Throws PixelFontError when the table is malformed.
    explicit PixelFont(std::vector<std::uint8_t> table);

    // The text, one line of it, in UTF-8: the mask's left edge is where
    // writing starts, its top the tallest glyph's top, its bottom the lowest
    // glyph's bottom, glyphs of different heights (at 8 pixels, Latin and
    // Chinese) sharing one baseline. Line breaks and tabs are written as
    // spaces; other control characters, combining marks and zero-width
    // characters are left out; a character the font lacks, and a byte that
    // is not UTF-8, is written as a box. An empty text gives an empty mask.
    //
    // reach is how far right of the left edge anything can be seen: the
    // mask is cut there, its pixels those of the whole line, and a text of
    // any length takes no more memory than what can be seen.
    //
    // Bold draws every pixel once more, one to the right, as bitmap fonts
    // are made bold. Throws std::invalid_argument for a size not in
    // kPixelFontSizes.
    DoodleMask render(std::string_view utf8, int size, int reach = std::numeric_limits<int>::max(),
                      bool bold = false) const;

    struct GlyphSet {
        int width = 0;
        std::span<const std::uint8_t> codes;  // 16-bit little-endian, ascending
        std::span<const std::uint8_t> bits;
    };
    struct Face {
        int height = 0;
        int ascent = 0;
        GlyphSet narrow;
        GlyphSet wide;
    };

private:
    std::vector<std::uint8_t> m_table;
    std::vector<Face> m_faces;
};

// The pixel font of this program: the built-in one, or on the page the one
// loaded with installPixelFont(); nullptr while there is none.
const PixelFont* pixelFont();
// Throws PixelFontError when the table is malformed; the font before stays.
void installPixelFont(std::vector<std::uint8_t> table);

// pixelFont()->render(); throws PixelFontError while there is no pixel font.
DoodleMask renderPixelText(std::string_view utf8, int size, int reach = std::numeric_limits<int>::max(),
                           bool bold = false);

}  // namespace varnel
