/*
 * Keeps the doodle being edited as an EditState (the picture, an optional selection rectangle and,
 * once a selection has been moved or pasted, its pixels lifted off the picture) and rebuilds the
 * shown doodle from it after every change. A drag runs through press, then any number of drag
 * calls, then release; the Drag record holds the state from before the press, so a shape can be
 * redrawn from it, a cancel can return to it, and release can keep it for undo. Single operations
 * go through step, which first cancels any open drag and keeps the earlier state only when
 * something differs. Undo and redo move whole states between two deques, and every change widens
 * m_changed until takeChanged hands it out for repainting.
 */
#include "DoodleEdit.hpp"

#include <algorithm>
#include <utility>

namespace varnel {

namespace {

DoodlePoint topLeft(const DoodleRect& rect) { return {rect.x, rect.y}; }

// The core's area operations, on pixels lifted off the picture: the mask
// stands in a doodle of its own for the time of the operation. Lifted masks
// are never larger than the doodle.
template <typename Operation>
void onMask(DoodleMask& mask, Operation&& operation) {
    Doodle scratch;
    pasteArea(scratch, mask, {0, 0});
    const DoodleRect area{0, 0, mask.width, mask.height};
    operation(scratch, area);
    // The mask comes back from the same area it went in at, so it keeps its width and height and
    // still fits the selection rectangle it is shown at.
    mask = copyArea(scratch, area);
}

// The rectangle and the doodle's area in one, for operations that work on
// the selection when there is one.
template <typename Operation>
void onSelectionOrDoodle(EditState& state, Operation&& operation) {
    // Lifted pixels have been cleared from the picture, so an operation on the picture under the
    // selection would only meet paper; it works on the lifted mask instead.
    if (state.lifted) {
        onMask(*state.lifted, operation);
    } else {
        operation(state.picture, state.selection.value_or(kWholeDoodle));
    }
}

}  // namespace

// Empty rectangles are checked first, so an empty one at the origin never stretches the result to
// (0, 0). For example, {2, 3, 4, 5} and {5, 1, 3, 2} give left 2, top 1, right max(6, 8) = 8 and
// bottom max(8, 3) = 8, which is {2, 1, 6, 7}.
DoodleRect unitedRect(DoodleRect a, DoodleRect b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// m_original is kept apart from the state only so that changed() can compare the shown doodle with
// it.
DoodleEdit::DoodleEdit(const Doodle& original) : m_original(original), m_shown(original) {
    m_state.picture = original;
}

// The area is set back to DoodleRect{}, so the next call reports only what changed after this one.
DoodleRect DoodleEdit::takeChanged() { return std::exchange(m_changed, DoodleRect{}); }

void DoodleEdit::refresh(DoodleRect changed) {
    // The shown doodle is rebuilt whole from the picture every time; lifted pixels are pasted over
    // it only while there is a selection to place them.
    m_shown = m_state.picture;
    if (m_state.lifted && m_state.selection) pasteArea(m_shown, *m_state.lifted, topLeft(*m_state.selection));
    m_changed = unitedRect(m_changed, changed);
}

void DoodleEdit::selectionMoved(const std::optional<DoodleRect>& before) {
    // Both the old and the new rectangle count as changed, so the outline is erased where it was
    // and drawn where it is.
    refresh(unitedRect(before.value_or(DoodleRect{}), m_state.selection.value_or(DoodleRect{})));
}

void DoodleEdit::setState(EditState state) {
    // The old selection is read before the move, because after it only the new state is left.
    const auto selectionBefore = m_state.selection;
    m_state = std::move(state);
    refresh(kWholeDoodle);
    selectionMoved(selectionBefore);
}

void DoodleEdit::keep(const EditState& before) {
    // Past kUndoSteps the oldest step is dropped. Any new step empties redo, because the states
    // there follow from a past that is no longer the current one.
    m_undo.push_back(before);
    if (m_undo.size() > kUndoSteps) m_undo.pop_front();
    m_redo.clear();
}

template <typename Change>
void DoodleEdit::step(Change&& change) {
    // An open drag is first undone, so the state kept as "before" is never a half-drawn stroke.
    if (m_drag) cancelDrag();
    const EditState before = m_state;
    change();
    // Equality covers the picture, the selection and the lifted pixels, so an operation that
    // changes none of them, such as inverting twice in one step, leaves no undo entry.
    if (m_state != before) keep(before);
    refresh(kWholeDoodle);
    selectionMoved(before.selection);
}

void DoodleEdit::liftSelection() {
    // Lifting again would copy the already cleared picture over the lifted pixels and lose them.
    if (!m_state.selection || m_state.lifted) return;
    m_state.lifted = copyArea(m_state.picture, *m_state.selection);
    clearArea(m_state.picture, *m_state.selection);
}

void DoodleEdit::dropSelection() {
    if (!m_state.selection) return;
    const auto before = m_state.selection;
    // The lifted pixels go back into the picture at the selection's top left. This is no step of
    // its own; callers inside step or a drag record it.
    if (m_state.lifted) pasteArea(m_state.picture, *m_state.lifted, topLeft(*m_state.selection));
    m_state.lifted.reset();
    m_state.selection.reset();
    selectionMoved(before);
}

void DoodleEdit::press(EditTool tool, DoodlePoint at, std::uint8_t colour, bool shift) {
    if (m_drag) cancelDrag();
    // The text tool puts nothing down on a press here.
    if (tool == EditTool::Text) return;
    // Any tool but Select first puts lifted pixels back, so it draws on a picture that holds them.
    if (tool != EditTool::Select) dropSelection();
    if (tool == EditTool::Fill) {
        step([&] { fillRegion(m_state.picture, at, colour); });
        return;
    }
    const bool moving = tool == EditTool::Select && m_state.selection && m_state.selection->contains(at);
    // A press outside the selection starts a new rectangle; the old selection is dropped first.
    if (tool == EditTool::Select && !moving) dropSelection();
    // The state is copied before any pixel is drawn: shapes redraw from it, cancelDrag returns to
    // it and release keeps it for undo.
    m_drag = Drag{tool, m_state, at, at, colour, moving, {}};
    switch (tool) {
        case EditTool::Pencil:
            // With Shift and an earlier stroke, the line starts at that stroke's last point;
            // otherwise from and to are the same point and a single dot is drawn.
            pencilTo(shift && m_lastPencil ? *m_lastPencil : at, at);
            break;
        case EditTool::Line:
        case EditTool::Rectangle:
        case EditTool::Ellipse:
            shapeTo(at, false);
            break;
        case EditTool::Select:
            if (moving) {
                // The press is kept relative to the selection: a press at (10, 7) in a selection
                // at (4, 5) gives (6, 2), and a drag to (20, 9) then puts the selection at (14,
                // 7).
                m_drag->grab = {at.x - m_state.selection->x, at.y - m_state.selection->y};
                liftSelection();
            }
            break;
        case EditTool::Fill:
        case EditTool::Text:
            break;
    }
}

void DoodleEdit::pencilTo(DoodlePoint from, DoodlePoint to) {
    drawLine(m_state.picture, from, to, m_drag->colour);
    refresh(rectBetween(from, to));
    m_drag->last = to;
    // m_lastPencil outlives the drag, for the next Shift press.
    m_lastPencil = to;
}

void DoodleEdit::shapeTo(DoodlePoint at, bool filled) {
    const DoodlePoint start = m_drag->start;
    // The picture goes back to its state before the drag on every move, so only the latest shape
    // stays, not one shape per mouse move.
    m_state.picture = m_drag->before.picture;
    switch (m_drag->tool) {
        case EditTool::Line:
            drawLine(m_state.picture, start, at, m_drag->colour);
            break;
        case EditTool::Rectangle:
            drawRectangle(m_state.picture, start, at, m_drag->colour, filled);
            break;
        case EditTool::Ellipse:
            drawEllipse(m_state.picture, start, at, m_drag->colour, filled);
            break;
        default:
            break;
    }
    // The area covers both the last shape and the new one, so the pixels of the old shape are
    // repainted as well.
    refresh(unitedRect(rectBetween(start, m_drag->last), rectBetween(start, at)));
    m_drag->last = at;
}

void DoodleEdit::drag(DoodlePoint at) {
    // A move within the same doodle pixel draws nothing.
    if (!m_drag || at == m_drag->last) return;
    switch (m_drag->tool) {
        case EditTool::Pencil:
            pencilTo(m_drag->last, at);
            break;
        case EditTool::Line:
        case EditTool::Rectangle:
        case EditTool::Ellipse:
            shapeTo(at, false);
            break;
        case EditTool::Select: {
            const auto before = m_state.selection;
            if (m_drag->movingSelection) {
                // A moved selection is not clipped here and may reach past the doodle's edge.
                m_state.selection->x = at.x - m_drag->grab.x;
                m_state.selection->y = at.y - m_drag->grab.y;
            } else {
                m_state.selection = clippedToDoodle(rectBetween(m_drag->start, at));
            }
            m_drag->last = at;
            selectionMoved(before);
            break;
        }
        case EditTool::Fill:
        case EditTool::Text:
            break;
    }
}

void DoodleEdit::release(DoodlePoint at, bool shift) {
    if (!m_drag) return;
    // The release point is drawn first, as a last move of the drag.
    drag(at);
    const bool filledShape = m_drag->tool == EditTool::Rectangle || m_drag->tool == EditTool::Ellipse;
    // With Shift a rectangle or ellipse is drawn again filled, in place of its outline.
    if (filledShape && shift) shapeTo(at, true);
    if (m_drag->tool == EditTool::Select && !m_drag->movingSelection && m_drag->last == m_drag->start) {
        // A click without a drag selects nothing.
        const auto before = m_state.selection;
        m_state.selection.reset();
        selectionMoved(before);
    }
    // The drag is moved out before it is reset, so its state from before the press stays at hand
    // for keep.
    const Drag done = std::move(*m_drag);
    m_drag.reset();
    // Selecting alone, or a click inside the selection that does not move
    // it, changes no pixel and is no step of its own.
    const bool noStep = done.tool == EditTool::Select && (!done.movingSelection || done.last == done.start);
    if (!noStep && m_state != done.before) keep(done.before);
}

void DoodleEdit::cancelDrag() {
    if (!m_drag) return;
    // The whole state comes back, lifted pixels included, and setState repaints the whole doodle.
    EditState before = std::move(m_drag->before);
    m_drag.reset();
    setState(std::move(before));
}

void DoodleEdit::invert() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { invertArea(d, area); }); });
}

void DoodleEdit::flipHorizontal() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { varnel::flipHorizontal(d, area); }); });
}

void DoodleEdit::flipVertical() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { varnel::flipVertical(d, area); }); });
}

void DoodleEdit::clear() {
    step([&] { onSelectionOrDoodle(m_state, [](Doodle& d, DoodleRect area) { clearArea(d, area); }); });
}

void DoodleEdit::nudge(int dx, int dy) {
    step([&] {
        // With a selection the pixels are lifted and only the rectangle moves; without one every
        // pixel of the picture shifts.
        if (m_state.selection) {
            liftSelection();
            m_state.selection->x += dx;
            m_state.selection->y += dy;
        } else {
            shiftDoodle(m_state.picture, dx, dy);
        }
    });
}

DoodleMask DoodleEdit::selectedPixels() const {
    if (!m_state.selection) return {};
    // Pixels that have been moved live only in the lifted mask, not in the picture.
    if (m_state.lifted) return *m_state.lifted;
    return copyArea(m_state.picture, *m_state.selection);
}

void DoodleEdit::cut() {
    // Without a selection, clear would empty the whole doodle, so cut does nothing then.
    if (m_state.selection) clear();
}

void DoodleEdit::paste(const DoodleMask& mask) {
    if (mask.width <= 0 || mask.height <= 0) return;
    step([&] {
        // The place is read before dropSelection forgets the selection.
        const DoodlePoint at = m_state.selection ? topLeft(*m_state.selection) : DoodlePoint{0, 0};
        dropSelection();
        // No larger than the doodle: more could never be shown at once.
        const DoodleRect kept{0, 0, std::min(mask.width, kDoodleWidth), std::min(mask.height, kDoodleHeight)};
        DoodleMask lifted{kept.width, kept.height, {}};
        // Each row is copied only up to kept.width, so columns and rows past the doodle's size are
        // cut off, and isSet makes each bit 0 or 1.
        lifted.bits.reserve(static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height));
        for (int y = 0; y < kept.height; ++y) {
            for (int x = 0; x < kept.width; ++x) lifted.bits.push_back(mask.isSet(x, y) ? 1 : 0);
        }
        m_state.selection = DoodleRect{at.x, at.y, kept.width, kept.height};
        m_state.lifted = std::move(lifted);
    });
}

void DoodleEdit::drawText(const DoodleMask& mask, DoodlePoint at, std::uint8_t colour) {
    step([&] {
        // Lifted pixels go down first, so the text is drawn over them in the picture.
        dropSelection();
        drawMask(m_state.picture, mask, at, colour);
    });
}

void DoodleEdit::undo() { travel(m_undo, m_redo); }

void DoodleEdit::redo() { travel(m_redo, m_undo); }

// An undo pushes the current state onto redo and takes the last undo state; a redo does the same
// the other way. A drag in progress is cancelled first, so it never becomes part of either deque.
void DoodleEdit::travel(std::deque<EditState>& from, std::deque<EditState>& to) {
    if (m_drag) cancelDrag();
    if (from.empty()) return;
    to.push_back(std::exchange(m_state, EditState{}));
    EditState state = std::move(from.back());
    from.pop_back();
    setState(std::move(state));
}

}  // namespace varnel
