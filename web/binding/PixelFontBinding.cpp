// The pixel font on the page: its table, which the page fetches
// (pixel-font.bin) the first time the font is used, and text drawn with it,
// as the window and varnel-cli draw it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string_view>

#include "BindingBytes.hpp"
#include "draw/PixelFont.hpp"

using namespace varnel;
using namespace varnel::web;

extern "C" {

// 1 when the table was taken, 0 when it is not a pixel font's table (the
// font before, if any, stays).
EMSCRIPTEN_KEEPALIVE int varnelPixelFontLoad(const std::uint8_t* table, int size) {
    try {
        installPixelFont(std::vector<std::uint8_t>(table, table + size));
        return 1;
    } catch (const PixelFontError&) {
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE int varnelPixelFontLoaded() { return pixelFont() != nullptr ? 1 : 0; }

// The text (length bytes of UTF-8) as a mask, its width and height put in
// dimensions; null when there is no font yet or the size is not one of it.
EMSCRIPTEN_KEEPALIVE Bytes* varnelPixelText(const char* utf8, int length, int size, int reach, int bold,
                                            std::int32_t* dimensions) {
    if (pixelFont() == nullptr || !isPixelFontSize(size)) return nullptr;
    DoodleMask mask = renderPixelText(std::string_view(utf8, static_cast<std::size_t>(length)), size, reach, bold != 0);
    dimensions[0] = mask.width;
    dimensions[1] = mask.height;
    return newBytes(std::move(mask.bits));
}

}  // extern "C"
