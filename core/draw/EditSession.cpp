/*
 * Keeps an editable copy of a doodle together with the tool options, the current pointer drag, a
 * pending text and bounded undo and redo stacks. Pointer input runs press, drag, release, while
 * keyboard and menu commands go through run. Most changes go through step, which snapshots the
 * state, records it for undo when it changed, and rebuilds m_shown: the picture with any lifted
 * pixels laid on top. Each rebuild also widens m_changed, the area to redraw, until takeChanged
 * hands it out. A selection's pixels may be lifted off the picture and float until dropSelection
 * puts them back, and mirror placement is a separate mode driven by pressMirror, dragMirror and
 * releaseMirror.
 */
#include "draw/EditSession.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace varnel {

namespace {

DoodlePoint topLeft(const DoodleRect& rect) { return {rect.x, rect.y}; }

// Saturates instead of wrapping, so a constrained end near the int limits stays the farthest
// representable point.
int clampedToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Where a shape ends with Shift held: a line keeps to the nearest of 0, 45
// and 90 degrees, a rectangle or an ellipse to a square box.
DoodlePoint constrainedEnd(EditTool tool, DoodlePoint start, DoodlePoint at) {
    // Within 2^26 of each other, the squares below cannot overflow; the
    // shapes bring farther points nearer anyway.
    constexpr std::int64_t kFarthest = std::int64_t{1} << 26;
    const std::int64_t dx = std::clamp<std::int64_t>(std::int64_t{at.x} - start.x, -kFarthest, kFarthest);
    const std::int64_t dy = std::clamp<std::int64_t>(std::int64_t{at.y} - start.y, -kFarthest, kFarthest);
    const std::int64_t ax = std::abs(dx);
    const std::int64_t ay = std::abs(dy);
    // Example: start (0, 0), pointer (10, 3) gives (13)^2 = 169 <= 200, so the end snaps to (10,
    // 0); pointer (10, 6) gives 256, above both 200 and 72, so it falls through to the diagonal.
    if (tool == EditTool::Line) {
        // Within 22.5 degrees of an axis: the slope a / b (a <= b) is at most
        // tan 22.5 = sqrt 2 - 1, that is (a + b)^2 <= 2 b^2, exactly in integers.
        if ((ax + ay) * (ax + ay) <= 2 * ax * ax) return {at.x, start.y};
        // The same test with the axes swapped keeps the line vertical.
        if ((ax + ay) * (ax + ay) <= 2 * ay * ay) return {start.x, at.y};
    }
    // The larger offset gives a square box, or a 45 degree line, keeping each offset's sign;
    // pointer (10, 6) from (0, 0) ends at (10, 10).
    const std::int64_t side = std::max(ax, ay);
    return {clampedToInt(start.x + (dx < 0 ? -side : side)), clampedToInt(start.y + (dy < 0 ? -side : side))};
}

// The core's area operations, on pixels lifted off the picture: the mask
// stands in a doodle of its own for the time of the operation. Lifted masks
// are never larger than the doodle.
template <typename Operation>
void onMask(DoodleMask& mask, Operation&& operation) {
    // pasteArea writes every mask pixel, ink and paper, so whatever the scratch held inside the
    // area is overwritten before the operation runs.
    Doodle scratch;
    pasteArea(scratch, mask, {0, 0});
    const DoodleRect area{0, 0, mask.width, mask.height};
    operation(scratch, area);
    // The area lies on the doodle at the origin, so the mask comes back with the same size.
    mask = copyArea(scratch, area);
}

// The rectangle and the doodle's area in one, for operations that work on
// the selection when there is one.
template <typename Operation>
void onSelectionOrDoodle(EditState& state, Operation&& operation) {
    // Floating pixels are changed in place and the picture under them is left alone; without a
    // selection the whole doodle is the area.
    if (state.lifted) {
        onMask(*state.lifted, operation);
    } else {
        operation(state.picture, state.selection.value_or(kWholeDoodle));
    }
}

}  // namespace

// A tool missing from kEditTools gets the first entry rather than failing.
const EditToolEntry& toolEntry(EditTool tool) {
    for (const EditToolEntry& entry : kEditTools) {
        if (entry.tool == tool) return entry;
    }
    return kEditTools[0];
}

// The bounding box of both, an empty one being ignored; {0, 0, 2, 2} and {5, 5, 1, 1} give {0, 0,
// 6, 6}.
DoodleRect unitedRect(DoodleRect a, DoodleRect b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// m_shown starts as the original, so a view has pixels before any refresh.
EditSession::EditSession(const Doodle& original) : m_original(original), m_shown(original) {
    m_state.picture = original;
}

// Returns everything marked since the last call and starts again from empty.
DoodleRect EditSession::takeChanged() { return std::exchange(m_changed, DoodleRect{}); }

// m_shown is rebuilt from the picture each time, so lifted pixels never stay in it after they
// move.
void EditSession::refresh(DoodleRect changed) {
    m_shown = m_state.picture;
    if (m_state.lifted && m_state.selection) {
        // Mirror copies are added only for pasted pixels, see liftedMirror.
        pasteArea(m_shown, *m_state.lifted, topLeft(*m_state.selection), liftedMirror());
        // The mirror images may lie anywhere.
        if (m_state.pasted && liftedMirror() != DrawMirror{}) changed = kWholeDoodle;
    }
    m_changed = unitedRect(m_changed, changed);
}

// Both the old and the new rectangle are marked, so the outline is redrawn where it left as well
// as where it arrived.
void EditSession::selectionMoved(const std::optional<DoodleRect>& before) {
    refresh(unitedRect(before.value_or(DoodleRect{}), m_state.selection.value_or(DoodleRect{})));
}

// The pending text is not drawn into m_shown; only the old and new boxes are marked for the face
// to draw over.
void EditSession::textMoved(DoodleRect before) {
    m_changed = unitedRect(m_changed, unitedRect(before, m_text ? pendingTextBox() : DoodleRect{}));
}

// Used by undo, redo and cancelling: the whole doodle is marked because any pixel may differ.
void EditSession::setState(EditState state) {
    const auto selectionBefore = m_state.selection;
    m_state = std::move(state);
    refresh(kWholeDoodle);
    selectionMoved(selectionBefore);
}

// The stack is bounded by kUndoSteps, the oldest entry being dropped; any new step makes redo
// impossible.
void EditSession::keep(const EditState& before) {
    m_undo.push_back(before);
    if (m_undo.size() > kUndoSteps) m_undo.pop_front();
    m_redo.clear();
}

// A drag is cancelled first so its unfinished pixels are rolled back before the snapshot; a change
// that leaves the state equal records no step.
template <typename Change>
void EditSession::step(Change&& change) {
    if (m_drag) cancelDrag();
    const EditState before = m_state;
    change();
    if (m_state != before) keep(before);
    refresh(kWholeDoodle);
    selectionMoved(before.selection);
}

// Leaving Select puts any floating pixels back down; mirror placement always ends.
void EditSession::setTool(EditTool tool) {
    if (m_drag) cancelDrag();
    setPlacingMirror(false);
    m_tool = tool;
    if (tool != EditTool::Select) dropSelection();
}

// The brush size is clamped here, so BrushLarger at 8 stays 8.
void EditSession::setOptions(const ToolOptions& options) {
    const DrawMirror before = liftedMirror();
    m_options = options;
    m_options.brushSize = std::clamp(m_options.brushSize, kSmallestBrush, kLargestBrush);
    // Pasted pixels show their mirror images as they will land.
    if (liftedMirror() != before) refresh(kWholeDoodle);
    // Switching mirrors off ends placement of their lines.
    if (!canPlaceMirror()) setPlacingMirror(false);
}

// The grab is forgotten on every call; entering placement cancels a drag so the two never run
// together.
void EditSession::setPlacingMirror(bool placing) {
    m_mirrorGrab.reset();
    m_placingMirror = placing && canPlaceMirror();
    if (m_placingMirror && m_drag) cancelDrag();
}

// A second press while one is held is ignored. The grab remembers the lines' positions for Escape.
void EditSession::pressMirror(CanvasPointer at, bool rightButton) {
    if (!m_placingMirror || m_mirrorGrab) return;
    m_mirrorGrab = MirrorGrab{rightButton, m_options.mirrorX2, m_options.mirrorY2};
    // The left button moves the active lines to the pointer at once.
    if (!rightButton) {
        dragMirror(at);
        return;
    }
    // The right button puts the active lines back at their defaults; the grab stays so dragMirror
    // ignores it until release.
    ToolOptions options = m_options;
    if (options.mirrorLeftRight) options.mirrorX2 = ToolOptions{}.mirrorX2;
    if (options.mirrorTopBottom) options.mirrorY2 = ToolOptions{}.mirrorY2;
    setOptions(options);
}

void EditSession::dragMirror(CanvasPointer at) {
    if (!m_mirrorGrab || m_mirrorGrab->rightButton) return;
    ToolOptions options = m_options;
    // Only the lines of active mirrors move.
    if (options.mirrorLeftRight) options.mirrorX2 = mirrorLineAt(at.x, at.zoom, kDoodleWidth);
    if (options.mirrorTopBottom) options.mirrorY2 = mirrorLineAt(at.y, at.zoom, kDoodleHeight);
    setOptions(options);
}

// A final move to the release point, then placement ends: one press and release places the lines
// once.
void EditSession::releaseMirror(CanvasPointer at) {
    if (!m_mirrorGrab) return;
    dragMirror(at);
    setPlacingMirror(false);
}

// Each of right button, eraser and swapped colours turns ink into paper, and two of them cancel: a
// left press with the pencil draws 1, a right press with the eraser also draws 1.
std::uint8_t EditSession::colourFor(bool rightButton) const {
    const bool paper = (rightButton != (m_tool == EditTool::Eraser)) != m_options.coloursSwapped;
    return paper ? 0 : 1;
}

// Tools that take no brush cover the single pixel under the pointer.
DoodleRect EditSession::footprint(DoodlePoint at) const {
    if (!takesBrush(toolEntry(m_tool))) return {at.x, at.y, 1, 1};
    return brushBox(at, m_options.brushSize);
}

DrawMirror EditSession::mirror() const {
    return {m_options.mirrorLeftRight, m_options.mirrorTopBottom, m_options.mirrorX2, m_options.mirrorY2};
}

// Only pasted pixels get mirror copies; a selection lifted from the picture moves as it is.
DrawMirror EditSession::liftedMirror() const { return m_state.pasted ? mirror() : DrawMirror{}; }

DrawStyle EditSession::style(std::uint8_t colour) const {
    return {colour, m_options.brushSize, m_options.brushShape, m_options.pattern, mirror()};
}

void EditSession::selectAll() {
    if (m_drag) cancelDrag();
    if (m_tool != EditTool::Select) setTool(EditTool::Select);
    dropSelection();
    m_state.selection = kWholeDoodle;
    selectionMoved(std::nullopt);
}

// Copy then clear: the pixels now live only in lifted. A second call does nothing, so repeated
// nudges do not clear under pixels already lifted.
void EditSession::liftSelection() {
    if (!m_state.selection || m_state.lifted) return;
    m_state.lifted = copyArea(m_state.picture, *m_state.selection);
    clearArea(m_state.picture, *m_state.selection);
}

// mirrored is read before pasted is reset, since liftedMirror depends on it; afterwards the mirror
// copies could not be found to mark.
void EditSession::dropSelection() {
    if (!m_state.selection) return;
    const auto before = m_state.selection;
    const bool mirrored = m_state.pasted && liftedMirror() != DrawMirror{};
    if (m_state.lifted) pasteArea(m_state.picture, *m_state.lifted, topLeft(*m_state.selection), liftedMirror());
    m_state.lifted.reset();
    m_state.selection.reset();
    m_state.pasted = false;
    selectionMoved(before);
    if (mirrored) refresh(kWholeDoodle);
}

// The snapshot taken into the drag serves both as the undo step at release and as the picture
// shapes are redrawn from.
void EditSession::press(DoodlePoint at, std::uint8_t colour, bool shift) {
    if (m_drag) cancelDrag();
    const ToolStroke stroke = toolEntry(m_tool).stroke;
    if (stroke == ToolStroke::Text) {
        pressText(at, colour);
        return;
    }
    // Drawing tools put floating pixels down before they change the picture.
    if (stroke != ToolStroke::Select) dropSelection();
    if (stroke == ToolStroke::Fill) {
        // A fill is finished on the press, so it is one step with no drag.
        step([&] { fillRegion(m_state.picture, at, style(colour)); });
        return;
    }
    // A press inside the selection moves it; anywhere else starts a new rectangle.
    const bool moving = stroke == ToolStroke::Select && m_state.selection && m_state.selection->contains(at);
    if (stroke == ToolStroke::Select && !moving) dropSelection();
    m_drag = Drag{m_tool, m_state, at, at, colour, moving, {}, {}, at};
    switch (stroke) {
        // Shift continues with a straight segment from where the last freehand stroke ended.
        case ToolStroke::Freehand: pencilTo(shift && m_lastPencil ? *m_lastPencil : at, at); break;
        case ToolStroke::Shape: shapeTo(at, shift); break;
        case ToolStroke::Select:
            if (moving) {
                // The offset from the selection's corner keeps the pixels at the same place under
                // the pointer while they move.
                m_drag->grab = {at.x - m_state.selection->x, at.y - m_state.selection->y};
                liftSelection();
            }
            break;
        case ToolStroke::Fill:
        case ToolStroke::Text: break;
    }
}

// Only a press with the ink colour inside the text's box picks the text up to move it; textBefore
// lets a cancel bring it back.
void EditSession::pressText(DoodlePoint at, std::uint8_t colour) {
    const DoodleRect before = m_text ? pendingTextBox() : DoodleRect{};
    if (m_text && colour != 0 && before.contains(at)) {
        m_drag =
            Drag{m_tool, m_state, at, at, colour, true, {at.x - m_text->at.x, at.y - m_text->at.y}, m_text->at, at};
        return;
    }
    // Elsewhere the text goes there, in the colour of the button; the face
    // renders it anew.
    m_text = PendingText{m_text ? m_text->mask : DoodleMask{}, at, colour};
    textMoved(before);
}

void EditSession::moveText(DoodlePoint at) {
    if (!m_text) return;
    const DoodleRect before = pendingTextBox();
    m_text->at = at;
    textMoved(before);
}

// Freehand draws straight into the picture and marks only the segment's area.
void EditSession::pencilTo(DoodlePoint from, DoodlePoint to) {
    toolEntry(m_drag->tool).draw(m_state.picture, from, to, style(m_drag->colour), false);
    refresh(strokeArea(rectBetween(from, to)));
    m_drag->last = to;
    m_lastPencil = to;
}

void EditSession::shapeTo(DoodlePoint at, bool shift) {
    const DoodlePoint start = m_drag->start;
    const DoodlePoint end = shift ? constrainedEnd(m_drag->tool, start, at) : at;
    // Starting again from the picture before the press leaves only the newest shape.
    m_state.picture = m_drag->before.picture;
    toolEntry(m_drag->tool).draw(m_state.picture, start, end, style(m_drag->colour), m_options.filled);
    // The previous end is included so the screen drops the shape drawn before.
    refresh(strokeArea(unitedRect(rectBetween(start, m_drag->shapeEnd), rectBetween(start, end))));
    m_drag->last = at;
    m_drag->shapeEnd = end;
}

// Grown by the brush size on each side: {10, 10, 1, 1} with brush 3 gives {7, 7, 7, 7}.
DoodleRect EditSession::strokeArea(DoodleRect shape) const {
    // The brush reaches beyond the shape; the mirrors anywhere.
    if (m_options.mirrorLeftRight || m_options.mirrorTopBottom) return kWholeDoodle;
    const int reach = std::clamp(m_options.brushSize, kSmallestBrush, kLargestBrush);
    return {shape.x - reach, shape.y - reach, shape.width + 2 * reach, shape.height + 2 * reach};
}

void EditSession::drag(DoodlePoint at, bool shift) {
    if (!m_drag) return;
    // A shape is drawn again when Shift alone changes.
    if (at == m_drag->last && toolEntry(m_drag->tool).stroke != ToolStroke::Shape) return;
    switch (toolEntry(m_drag->tool).stroke) {
        case ToolStroke::Freehand: pencilTo(m_drag->last, at); break;
        case ToolStroke::Shape: shapeTo(at, shift); break;
        case ToolStroke::Text:
            moveText({at.x - m_drag->grab.x, at.y - m_drag->grab.y});
            m_drag->last = at;
            break;
        case ToolStroke::Select: {
            const auto before = m_state.selection;
            if (m_drag->moving) {
                // A moved selection is not clipped and may leave the doodle, while a new rectangle
                // is clipped to it.
                m_state.selection->x = at.x - m_drag->grab.x;
                m_state.selection->y = at.y - m_drag->grab.y;
            } else {
                m_state.selection = clippedToDoodle(rectBetween(m_drag->start, at));
            }
            m_drag->last = at;
            selectionMoved(before);
            break;
        }
        case ToolStroke::Fill: break;
    }
}

// The release point counts as a last drag.
void EditSession::release(DoodlePoint at, bool shift) {
    if (!m_drag) return;
    drag(at, shift);
    const ToolStroke stroke = toolEntry(m_drag->tool).stroke;
    if (stroke == ToolStroke::Select && !m_drag->moving && m_drag->last == m_drag->start) {
        // A click without a drag selects nothing.
        const auto before = m_state.selection;
        m_state.selection.reset();
        selectionMoved(before);
    }
    // The drag is taken out before keep, so no drag is left running.
    const Drag done = std::move(*m_drag);
    m_drag.reset();
    // Selecting alone, or a click inside the selection that does not move
    // it, changes no pixel and is no step of its own; nor is moving a text.
    const bool noStep =
        stroke == ToolStroke::Text || (stroke == ToolStroke::Select && (!done.moving || done.last == done.start));
    if (!noStep && m_state != done.before) keep(done.before);
}

// A text drag brings only the text back; any other restores the whole state from before the press,
// undoing a partial stroke or a lift.
void EditSession::cancelDrag() {
    if (!m_drag) return;
    const Drag done = std::move(*m_drag);
    m_drag.reset();
    if (toolEntry(done.tool).stroke == ToolStroke::Text) {
        moveText(done.textBefore);
        return;
    }
    setState(done.before);
}

// Returns whether the command was acted on; copy, paste, zoom, grid and reference give false.
bool EditSession::run(EditCommand command) {
    switch (command) {
        case EditCommand::Invert: invert(); return true;
        case EditCommand::FlipHorizontal: flipHorizontal(); return true;
        case EditCommand::FlipVertical: flipVertical(); return true;
        case EditCommand::Clear: clear(); return true;
        case EditCommand::Undo: undo(); return true;
        case EditCommand::Redo: redo(); return true;
        case EditCommand::Delete:
        case EditCommand::Cut:
            if (!m_state.selection) return false;
            cut();
            return true;
        case EditCommand::MoveLeft: nudge(-1, 0); return true;
        case EditCommand::MoveRight: nudge(1, 0); return true;
        case EditCommand::MoveUp: nudge(0, -1); return true;
        case EditCommand::MoveDown: nudge(0, 1); return true;
        case EditCommand::Place: return placeText();
        case EditCommand::Escape:
            // Escape undoes, in turn, mirror placement, a drag, the pending text, then the
            // selection.
            if (m_placingMirror) {
                // The lines go back to where they were before the press.
                if (m_mirrorGrab) {
                    ToolOptions options = m_options;
                    // The lines go back to the positions saved at the press.
                    options.mirrorX2 = m_mirrorGrab->x2;
                    options.mirrorY2 = m_mirrorGrab->y2;
                    setOptions(options);
                }
                setPlacingMirror(false);
                return true;
            }
            if (m_drag) {
                cancelDrag();
                return true;
            }
            if (dropText()) return true;
            [[fallthrough]];
        case EditCommand::Deselect:
            if (m_drag) cancelDrag();
            if (!m_state.selection) return false;
            dropSelection();
            return true;
        case EditCommand::SelectAll: selectAll(); return true;
        case EditCommand::SwapColours: m_options.coloursSwapped = !m_options.coloursSwapped; return true;
        case EditCommand::BrushSmaller:
        case EditCommand::BrushLarger: {
            ToolOptions options = m_options;
            options.brushSize += command == EditCommand::BrushLarger ? 1 : -1;
            setOptions(options);
            return true;
        }
        // True only when the mode changed, so a request refused by canPlaceMirror gives false.
        case EditCommand::PlaceMirror: {
            const bool before = m_placingMirror;
            setPlacingMirror(!before);
            return m_placingMirror != before;
        }
        case EditCommand::Copy:
        case EditCommand::Paste:
        case EditCommand::ZoomIn:
        case EditCommand::ZoomOut:
        case EditCommand::ZoomFit:
        case EditCommand::ToggleGrid:
        case EditCommand::ToggleReference: break;
    }
    return false;
}

void EditSession::invert() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { invertArea(d, area); }); });
}

void EditSession::flipHorizontal() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { varnel::flipHorizontal(d, area); }); });
}

void EditSession::flipVertical() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { varnel::flipVertical(d, area); }); });
}

void EditSession::clear() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { clearArea(d, area); }); });
}

// Moving the pending text is no undo step. A selection is lifted and moved as one step; without
// one the whole picture moves, wrapping at the edges.
void EditSession::nudge(int dx, int dy) {
    if (m_text && m_tool == EditTool::Text) {
        if (m_drag) cancelDrag();
        moveText({m_text->at.x + dx, m_text->at.y + dy});
        return;
    }
    step([&] {
        if (m_state.selection) {
            liftSelection();
            m_state.selection->x += dx;
            m_state.selection->y += dy;
        } else {
            shiftDoodle(m_state.picture, dx, dy);
        }
    });
}

DoodleMask EditSession::copied() const {
    // With no selection there is nothing lifted, so m_shown is the picture.
    if (!m_state.selection) return copyArea(m_shown, kWholeDoodle);
    // The lifted pixels without their mirror copies.
    if (m_state.lifted) return *m_state.lifted;
    return copyArea(m_state.picture, *m_state.selection);
}

// Delete and Cut both clear the selected or floating pixels as one step.
void EditSession::cut() {
    if (m_state.selection) clear();
}

// An empty mask changes nothing. The old selection is put down inside the same step, so one undo
// removes the paste and restores it.
void EditSession::paste(const DoodleMask& mask) {
    if (mask.width <= 0 || mask.height <= 0) return;
    if (m_tool != EditTool::Select) setTool(EditTool::Select);
    step([&] {
        const DoodlePoint at = m_state.selection ? topLeft(*m_state.selection) : DoodlePoint{0, 0};
        dropSelection();
        // No larger than the doodle: more could never be shown at once.
        const DoodleRect kept{0, 0, std::min(mask.width, kDoodleWidth), std::min(mask.height, kDoodleHeight)};
        DoodleMask lifted{kept.width, kept.height, {}};
        lifted.bits.reserve(static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height));
        for (int y = 0; y < kept.height; ++y) {
            // Any non-zero byte becomes 1, so the lifted mask holds only 0 and 1.
            for (int x = 0; x < kept.width; ++x) lifted.bits.push_back(mask.isSet(x, y) ? 1 : 0);
        }
        m_state.selection = DoodleRect{at.x, at.y, kept.width, kept.height};
        m_state.lifted = std::move(lifted);
        // pasted makes the mirror copies show and land with the pixels.
        m_state.pasted = true;
    });
}

// One undo step that also discards any selection without putting its pixels down.
void EditSession::replace(const Doodle& doodle) {
    step([&] {
        m_state.selection.reset();
        m_state.lifted.reset();
        m_state.pasted = false;
        m_state.picture = doodle;
    });
}

DoodleRect EditSession::pendingTextBox() const {
    if (!m_text) return {};
    // At least one pixel, so a text whose mask is not yet rendered can still be hit and marked.
    return {m_text->at.x, m_text->at.y, std::max(m_text->mask.width, 1), std::max(m_text->mask.height, 1)};
}

void EditSession::setTextMask(const DoodleMask& mask) {
    if (!m_text) return;
    const DoodleRect before = pendingTextBox();
    m_text->mask = mask;
    textMoved(before);
}

// The text leaves the pending slot outside the step, then lands as one step with its mirror
// copies; only its ink pixels are drawn.
bool EditSession::placeText() {
    if (!m_text) return false;
    if (m_drag) cancelDrag();
    const PendingText text = *m_text;
    dropText();
    step([&] {
        dropSelection();
        drawMask(m_state.picture, text.mask, text.at, text.colour, mirror());
    });
    return true;
}

bool EditSession::dropText() {
    if (!m_text) return false;
    // Only a text drag is dropped; other drags are left running.
    if (m_drag && toolEntry(m_drag->tool).stroke == ToolStroke::Text) m_drag.reset();
    const DoodleRect before = pendingTextBox();
    m_text.reset();
    textMoved(before);
    return true;
}

void EditSession::undo() { travel(m_undo, m_redo); }

void EditSession::redo() { travel(m_redo, m_undo); }

// The current state goes onto the other stack without keep, so redo survives an undo; an empty
// stack changes nothing.
void EditSession::travel(std::deque<EditState>& from, std::deque<EditState>& to) {
    if (m_drag) cancelDrag();
    if (from.empty()) return;
    to.push_back(std::exchange(m_state, EditState{}));
    EditState state = std::move(from.back());
    from.pop_back();
    setState(std::move(state));
}

}  // namespace varnel
