// The page's editor and PNG export: the core's edit session, held in the
// module for the page, its tools and commands by their number in the core's
// tables. Doodles pass as 12288 bytes, column by column; masks row by row.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <iterator>

#include "BindingBytes.hpp"
#include "draw/EditSession.hpp"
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

EMSCRIPTEN_KEEPALIVE void varnelSessionSetFilled(EditSession* session, int filled) {
    ToolOptions options = session->options();
    options.filled = filled != 0;
    session->setOptions(options);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionPress(EditSession* session, int x, int y, int colour, int shift) {
    session->press({x, y}, colour != 0 ? 1 : 0, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionDrag(EditSession* session, int x, int y) { session->drag({x, y}); }

EMSCRIPTEN_KEEPALIVE void varnelSessionRelease(EditSession* session, int x, int y, int shift) {
    session->release({x, y}, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void varnelSessionCancelDrag(EditSession* session) { session->cancelDrag(); }

// 1 when the session did the command's work, 0 when it had nothing to do.
EMSCRIPTEN_KEEPALIVE int varnelSessionRun(EditSession* session, int command) {
    return inTable(kEditCommands, command) && session->run(kEditCommands[command].command) ? 1 : 0;
}

// What the page shows beside the doodle, as 17 numbers: the tool's number,
// whether undo, redo and a drag are possible or under way, the selection
// (present, x, y, width, height), the text (present, x, y, width, height of
// its outline, its colour, and its mask's width and height).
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
                                 pending ? pending->mask.height : 0};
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

// The doodle as a 1-bit PNG file, as the window and varnel-cli store it.
EMSCRIPTEN_KEEPALIVE Bytes* varnelEncodePng(const std::uint8_t* pixels) {
    Doodle doodle;
    std::memcpy(doodle.pixels.data(), pixels, doodle.pixels.size());
    return newBytes(encodeDoodlePng(doodle));
}

}  // extern "C"
