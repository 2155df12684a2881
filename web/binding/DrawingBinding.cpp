// The page's editor and PNG export: the core's edit session, held in the
// module for the page, its tools and commands by their number in the core's
// tables. Doodles pass as 12288 bytes, column by column; masks row by row.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "BindingBytes.hpp"
#include "draw/DrawPattern.hpp"
#include "draw/EditSession.hpp"
#include "draw/EditorView.hpp"
#include "draw/PixelFont.hpp"
#include "draw/ReferencePicture.hpp"
#include "texts/UserTexts.hpp"
#include "export/PngFile.hpp"

using namespace varnel;
using namespace varnel::web;

namespace {

DoodleMask maskOf(int width, int height, const std::uint8_t* bits) {
    if (width <= 0 || height <= 0) return {};
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return {width, height, std::vector<std::uint8_t>(bits, bits + size)};
}

template <typename Table>
bool inTable(const Table& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < std::size(table);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int varnelToolCount() { return static_cast<int>(std::size(kEditTools)); }
EMSCRIPTEN_KEEPALIVE const char* varnelToolId(int tool) { return kEditTools[tool].id; }
EMSCRIPTEN_KEEPALIVE int varnelToolKey(int tool) { return kEditTools[tool].key; }
EMSCRIPTEN_KEEPALIVE int varnelCommandCount() { return static_cast<int>(std::size(kEditCommands)); }
EMSCRIPTEN_KEEPALIVE const char* varnelCommandId(int command) { return kEditCommands[command].id; }
EMSCRIPTEN_KEEPALIVE const char* varnelCommandKeys(int command) { return kEditCommands[command].keys; }
EMSCRIPTEN_KEEPALIVE int varnelUndoSteps() { return static_cast<int>(EditSession::kUndoSteps); }

EMSCRIPTEN_KEEPALIVE int varnelPatternCount() { return static_cast<int>(std::size(kDrawPatterns)); }
EMSCRIPTEN_KEEPALIVE const char* varnelPatternId(int pattern) { return kDrawPatterns[pattern].id; }
// The pattern's name in the page's language, until the next call.
EMSCRIPTEN_KEEPALIVE const char* varnelPatternName(int pattern) {
    static std::string name;
    name = translated(kDrawPatterns[pattern].name);
    return name.c_str();
}
// The pattern's pixels in the doodle's top left size x size corner, row by
// row: 1 where it takes the drawing colour.
EMSCRIPTEN_KEEPALIVE void varnelPatternTile(int pattern, int size, std::uint8_t* out) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) *out++ = kDrawPatterns[pattern].takesColourAt(x, y) ? 1 : 0;
    }
}

EMSCRIPTEN_KEEPALIVE int varnelPixelFontSizeCount() { return static_cast<int>(std::size(kPixelFontSizes)); }
EMSCRIPTEN_KEEPALIVE int varnelPixelFontSize(int index) { return kPixelFontSizes[index]; }

// The least and most brush size, the least and most zoom, and the zoom the
// grid is shown from, into out[0..4].
EMSCRIPTEN_KEEPALIVE void varnelEditorLimits(std::int32_t* out) {
    const std::int32_t limits[] = {kSmallestBrush, kLargestBrush, kMinZoom, kMaxZoom, kGridFromZoom};
    std::memcpy(out, limits, sizeof limits);
}
EMSCRIPTEN_KEEPALIVE int varnelNextZoomIn(int zoom) { return nextZoomIn(zoom); }
EMSCRIPTEN_KEEPALIVE int varnelNextZoomOut(int zoom) { return nextZoomOut(zoom); }
EMSCRIPTEN_KEEPALIVE int varnelNearestZoomStep(double zoom) { return nearestZoomStep(zoom); }

// Zooming to newZoom with the doodle pixel under the anchor kept there:
// placement holds the zoom and the canvas's top left in its view (negative
// once scrolled) and takes the new ones.
EMSCRIPTEN_KEEPALIVE void varnelZoomAbout(std::int32_t* placement, int newZoom, int anchorX, int anchorY, int viewWidth,
                                          int viewHeight) {
    const ViewPlacement placed =
        zoomAbout({placement[0], placement[1], placement[2]}, newZoom, anchorX, anchorY, viewWidth, viewHeight);
    const std::int32_t out[] = {placed.zoom, placed.x, placed.y};
    std::memcpy(placement, out, sizeof out);
}

EMSCRIPTEN_KEEPALIVE EditSession* varnelSessionCreate() { return new EditSession; }
EMSCRIPTEN_KEEPALIVE void varnelSessionFree(EditSession* session) { delete session; }

// The doodle shown: the picture with a lifted selection over it.
EMSCRIPTEN_KEEPALIVE void varnelSessionDoodle(const EditSession* session, std::uint8_t* out) {
    std::memcpy(out, session->doodle().pixels.data(), kDoodlePixelCount);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionReplace(EditSession* session, const std::uint8_t* pixels) {
    Doodle doodle;
    std::memcpy(doodle.pixels.data(), pixels, kDoodlePixelCount);
    session->replace(doodle);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionSetTool(EditSession* session, int tool) {
    if (inTable(kEditTools, tool)) session->setTool(kEditTools[tool].tool);
}

// The tools' options as nine numbers: filled, brush size, brush shape (0
// square, 1 round), pattern, mirror left-right, mirror top-bottom, the
// mirrors' lines in half pixels (x, y), colours swapped.
EMSCRIPTEN_KEEPALIVE void varnelSessionOptions(const EditSession* session, std::int32_t* out) {
    const ToolOptions& o = session->options();
    const std::int32_t options[] = {o.filled,   o.brushSize,       o.brushShape == BrushShape::Round,
                                    o.pattern,  o.mirrorLeftRight, o.mirrorTopBottom,
                                    o.mirrorX2, o.mirrorY2,        o.coloursSwapped};
    std::memcpy(out, options, sizeof options);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionSetOptions(EditSession* session, const std::int32_t* in) {
    ToolOptions o = session->options();
    o.filled = in[0] != 0;
    o.brushSize = std::clamp<int>(in[1], kSmallestBrush, kLargestBrush);
    o.brushShape = in[2] != 0 ? BrushShape::Round : BrushShape::Square;
    if (inTable(kDrawPatterns, in[3])) o.pattern = in[3];
    o.mirrorLeftRight = in[4] != 0;
    o.mirrorTopBottom = in[5] != 0;
    o.mirrorX2 = in[6];
    o.mirrorY2 = in[7];
    o.coloursSwapped = in[8] != 0;
    session->setOptions(o);
}

EMSCRIPTEN_KEEPALIVE int varnelSessionColourFor(const EditSession* session, int right) {
    return session->colourFor(right != 0);
}

// The brush's pixels under the point: x, y, width, height.
EMSCRIPTEN_KEEPALIVE void varnelSessionFootprint(const EditSession* session, int x, int y, std::int32_t* out) {
    const DoodleRect box = session->footprint({x, y});
    const std::int32_t rect[] = {box.x, box.y, box.width, box.height};
    std::memcpy(out, rect, sizeof rect);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionPress(EditSession* session, int x, int y, int colour, int shift) {
    session->press({x, y}, colour != 0 ? 1 : 0, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionDrag(EditSession* session, int x, int y, int shift) {
    session->drag({x, y}, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionRelease(EditSession* session, int x, int y, int shift) {
    session->release({x, y}, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionCancelDrag(EditSession* session) { session->cancelDrag(); }

// The pointer while the mirrors' lines are placed: a point of the doodle
// shown, in CSS pixels from its top left, and the CSS pixels a doodle pixel
// takes there.
EMSCRIPTEN_KEEPALIVE void varnelSessionPressMirror(EditSession* session, double x, double y, double zoom, int right) {
    session->pressMirror({x, y, zoom}, right != 0);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionDragMirror(EditSession* session, double x, double y, double zoom) {
    session->dragMirror({x, y, zoom});
}

EMSCRIPTEN_KEEPALIVE void varnelSessionReleaseMirror(EditSession* session, double x, double y, double zoom) {
    session->releaseMirror({x, y, zoom});
}

// 1 when the session did the command's work, 0 when it had nothing to do.
EMSCRIPTEN_KEEPALIVE int varnelSessionRun(EditSession* session, int command) {
    return inTable(kEditCommands, command) && session->run(kEditCommands[command].command) ? 1 : 0;
}

// What the page shows beside the doodle, as 19 numbers: the tool's number,
// whether undo, redo and a drag are possible or under way, the selection
// (present, x, y, width, height), the text (present, x, y, width, height of
// its outline, its colour, and its mask's width and height), whether the
// pointer places the mirrors' lines and whether it could.
EMSCRIPTEN_KEEPALIVE void varnelSessionView(const EditSession* session, std::int32_t* out) {
    const auto tool = static_cast<std::int32_t>(&toolEntry(session->tool()) - kEditTools);
    const DoodleRect selection = session->selection().value_or(DoodleRect{});
    const DoodleRect text = session->pendingTextBox();
    const auto& pending = session->pendingText();
    const std::int32_t view[] = {tool,
                                 session->canUndo(),
                                 session->canRedo(),
                                 session->dragging(),
                                 session->selection().has_value(),
                                 selection.x,
                                 selection.y,
                                 selection.width,
                                 selection.height,
                                 pending.has_value(),
                                 text.x,
                                 text.y,
                                 text.width,
                                 text.height,
                                 pending ? pending->colour : 0,
                                 pending ? pending->mask.width : 0,
                                 pending ? pending->mask.height : 0,
                                 session->placingMirror(),
                                 session->canPlaceMirror()};
    std::memcpy(out, view, sizeof view);
}

// The text's mask, its width times its height bytes.
EMSCRIPTEN_KEEPALIVE void varnelSessionTextMask(const EditSession* session, std::uint8_t* out) {
    const auto& pending = session->pendingText();
    if (pending) std::memcpy(out, pending->mask.bits.data(), pending->mask.bits.size());
}

EMSCRIPTEN_KEEPALIVE void varnelSessionSetTextMask(EditSession* session, int width, int height,
                                                   const std::uint8_t* bits) {
    session->setTextMask(maskOf(width, height, bits));
}

// What copy takes, its width and height put in size.
EMSCRIPTEN_KEEPALIVE Bytes* varnelSessionCopied(const EditSession* session, std::int32_t* size) {
    DoodleMask mask = session->copied();
    size[0] = mask.width;
    size[1] = mask.height;
    return newBytes(std::move(mask.bits));
}

EMSCRIPTEN_KEEPALIVE void varnelSessionPaste(EditSession* session, int width, int height, const std::uint8_t* bits) {
    session->paste(maskOf(width, height, bits));
}

// The picture traced over, decoded by the page: its placement and opacity.
EMSCRIPTEN_KEEPALIVE ReferencePicture* varnelReferenceCreate(int width, int height) {
    return new ReferencePicture(width, height);
}
EMSCRIPTEN_KEEPALIVE void varnelReferenceFree(ReferencePicture* picture) { delete picture; }
EMSCRIPTEN_KEEPALIVE void varnelReferenceSetOpacity(ReferencePicture* picture, int percent) {
    picture->setOpacity(percent);
}
EMSCRIPTEN_KEEPALIVE void varnelReferenceSetShown(ReferencePicture* picture, int shown) {
    picture->setShown(shown != 0);
}
EMSCRIPTEN_KEEPALIVE void varnelReferenceSetZoomPosition(ReferencePicture* picture, int position) {
    picture->setZoomPosition(position);
}
EMSCRIPTEN_KEEPALIVE void varnelReferenceMoveBy(ReferencePicture* picture, int dx, int dy) { picture->moveBy(dx, dy); }
EMSCRIPTEN_KEEPALIVE void varnelReferenceResetZoom(ReferencePicture* picture) { picture->resetZoom(); }

// What the page shows: opacity, shown, zoom position into state[0..2]; the
// picture's area on the doodle, in doodle pixels, into area[0..3].
EMSCRIPTEN_KEEPALIVE void varnelReferenceRead(const ReferencePicture* picture, std::int32_t* state, double* area) {
    const std::int32_t values[] = {picture->opacity(), picture->shown(), picture->zoomPosition()};
    std::memcpy(state, values, sizeof values);
    const DoodleArea placed = picture->area();
    const double box[] = {placed.x, placed.y, placed.width, placed.height};
    std::memcpy(area, box, sizeof box);
}

// The doodle as a 1-bit PNG file, as the window and varnel-cli store it.
EMSCRIPTEN_KEEPALIVE Bytes* varnelEncodePng(const std::uint8_t* pixels) {
    Doodle doodle;
    std::memcpy(doodle.pixels.data(), pixels, doodle.pixels.size());
    return newBytes(encodeDoodlePng(doodle));
}

}  // extern "C"
