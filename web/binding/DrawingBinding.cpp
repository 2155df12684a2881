// The page's editor tools and PNG export: the core's drawing functions on a
// doodle the page passes in (12288 bytes, column by column), changed in place.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>

#include "BindingBytes.hpp"
#include "draw/DoodleDrawing.hpp"
#include "export/PngFile.hpp"

using namespace varnel;
using namespace varnel::web;

namespace {

// Runs a drawing function on the page's doodle.
template <typename Draw>
void onDoodle(std::uint8_t* pixels, Draw draw) {
    Doodle doodle;
    std::memcpy(doodle.pixels.data(), pixels, doodle.pixels.size());
    draw(doodle);
    std::memcpy(pixels, doodle.pixels.data(), doodle.pixels.size());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void varnelDrawLine(std::uint8_t* doodle, int x0, int y0, int x1, int y1, int colour) {
    onDoodle(doodle, [&](Doodle& d) { drawLine(d, {x0, y0}, {x1, y1}, static_cast<std::uint8_t>(colour)); });
}

EMSCRIPTEN_KEEPALIVE void varnelDrawRectangle(std::uint8_t* doodle, int x0, int y0, int x1, int y1, int colour,
                                              int filled) {
    onDoodle(doodle, [&](Doodle& d) {
        drawRectangle(d, {x0, y0}, {x1, y1}, static_cast<std::uint8_t>(colour), filled != 0);
    });
}

EMSCRIPTEN_KEEPALIVE void varnelDrawEllipse(std::uint8_t* doodle, int x0, int y0, int x1, int y1, int colour,
                                            int filled) {
    onDoodle(doodle, [&](Doodle& d) {
        drawEllipse(d, {x0, y0}, {x1, y1}, static_cast<std::uint8_t>(colour), filled != 0);
    });
}

EMSCRIPTEN_KEEPALIVE void varnelFillRegion(std::uint8_t* doodle, int x, int y, int colour) {
    onDoodle(doodle, [&](Doodle& d) { fillRegion(d, {x, y}, static_cast<std::uint8_t>(colour)); });
}

EMSCRIPTEN_KEEPALIVE void varnelInvertArea(std::uint8_t* doodle, int x, int y, int width, int height) {
    onDoodle(doodle, [&](Doodle& d) { invertArea(d, {x, y, width, height}); });
}

EMSCRIPTEN_KEEPALIVE void varnelClearArea(std::uint8_t* doodle, int x, int y, int width, int height) {
    onDoodle(doodle, [&](Doodle& d) { clearArea(d, {x, y, width, height}); });
}

EMSCRIPTEN_KEEPALIVE void varnelFlipHorizontal(std::uint8_t* doodle, int x, int y, int width, int height) {
    onDoodle(doodle, [&](Doodle& d) { flipHorizontal(d, {x, y, width, height}); });
}

EMSCRIPTEN_KEEPALIVE void varnelFlipVertical(std::uint8_t* doodle, int x, int y, int width, int height) {
    onDoodle(doodle, [&](Doodle& d) { flipVertical(d, {x, y, width, height}); });
}

EMSCRIPTEN_KEEPALIVE void varnelShiftDoodle(std::uint8_t* doodle, int dx, int dy) {
    onDoodle(doodle, [&](Doodle& d) { shiftDoodle(d, dx, dy); });
}

// The doodle as a 1-bit PNG file, as the window and varnel-cli store it.
EMSCRIPTEN_KEEPALIVE Bytes* varnelEncodePng(const std::uint8_t* pixels) {
    Doodle doodle;
    std::memcpy(doodle.pixels.data(), pixels, doodle.pixels.size());
    return newBytes(encodeDoodlePng(doodle));
}

}  // extern "C"
