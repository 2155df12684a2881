#include "draw/EditSession.hpp"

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
    mask = copyArea(scratch, area);
}

// The rectangle and the doodle's area in one, for operations that work on
// the selection when there is one.
template <typename Operation>
void onSelectionOrDoodle(EditState& state, Operation&& operation) {
    if (state.lifted) {
        onMask(*state.lifted, operation);
    } else {
        operation(state.picture, state.selection.value_or(kWholeDoodle));
    }
}

}  // namespace

const EditToolEntry& toolEntry(EditTool tool) {
    for (const EditToolEntry& entry : kEditTools) {
        if (entry.tool == tool) return entry;
    }
    return kEditTools[0];
}

DoodleRect unitedRect(DoodleRect a, DoodleRect b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

EditSession::EditSession(const Doodle& original) : m_original(original), m_shown(original) {
    m_state.picture = original;
}

DoodleRect EditSession::takeChanged() { return std::exchange(m_changed, DoodleRect{}); }

void EditSession::refresh(DoodleRect changed) {
    m_shown = m_state.picture;
    if (m_state.lifted && m_state.selection) pasteArea(m_shown, *m_state.lifted, topLeft(*m_state.selection));
    m_changed = unitedRect(m_changed, changed);
}

void EditSession::selectionMoved(const std::optional<DoodleRect>& before) {
    refresh(unitedRect(before.value_or(DoodleRect{}), m_state.selection.value_or(DoodleRect{})));
}

void EditSession::textMoved(DoodleRect before) {
    m_changed = unitedRect(m_changed, unitedRect(before, m_text ? pendingTextBox() : DoodleRect{}));
}

void EditSession::setState(EditState state) {
    const auto selectionBefore = m_state.selection;
    m_state = std::move(state);
    refresh(kWholeDoodle);
    selectionMoved(selectionBefore);
}

void EditSession::keep(const EditState& before) {
    m_undo.push_back(before);
    if (m_undo.size() > kUndoSteps) m_undo.pop_front();
    m_redo.clear();
}

template <typename Change>
void EditSession::step(Change&& change) {
    if (m_drag) cancelDrag();
    const EditState before = m_state;
    change();
    if (m_state != before) keep(before);
    refresh(kWholeDoodle);
    selectionMoved(before.selection);
}

void EditSession::setTool(EditTool tool) {
    if (m_drag) cancelDrag();
    m_tool = tool;
    if (tool != EditTool::Select) dropSelection();
    if (tool != EditTool::Text) dropText();
}

void EditSession::liftSelection() {
    if (!m_state.selection || m_state.lifted) return;
    m_state.lifted = copyArea(m_state.picture, *m_state.selection);
    clearArea(m_state.picture, *m_state.selection);
}

void EditSession::dropSelection() {
    if (!m_state.selection) return;
    const auto before = m_state.selection;
    if (m_state.lifted) pasteArea(m_state.picture, *m_state.lifted, topLeft(*m_state.selection));
    m_state.lifted.reset();
    m_state.selection.reset();
    selectionMoved(before);
}

void EditSession::press(DoodlePoint at, std::uint8_t colour, bool shift) {
    if (m_drag) cancelDrag();
    const ToolStroke stroke = toolEntry(m_tool).stroke;
    if (stroke == ToolStroke::Text) {
        pressText(at, colour);
        return;
    }
    if (stroke != ToolStroke::Select) dropSelection();
    if (stroke == ToolStroke::Fill) {
        step([&] { fillRegion(m_state.picture, at, colour); });
        return;
    }
    const bool moving = stroke == ToolStroke::Select && m_state.selection && m_state.selection->contains(at);
    if (stroke == ToolStroke::Select && !moving) dropSelection();
    m_drag = Drag{m_tool, m_state, at, at, colour, moving, {}, {}};
    switch (stroke) {
        case ToolStroke::Freehand: pencilTo(shift && m_lastPencil ? *m_lastPencil : at, at); break;
        case ToolStroke::Shape: shapeTo(at, m_options.filled); break;
        case ToolStroke::Select:
            if (moving) {
                m_drag->grab = {at.x - m_state.selection->x, at.y - m_state.selection->y};
                liftSelection();
            }
            break;
        case ToolStroke::Fill:
        case ToolStroke::Text: break;
    }
}

void EditSession::pressText(DoodlePoint at, std::uint8_t colour) {
    const DoodleRect before = m_text ? pendingTextBox() : DoodleRect{};
    if (m_text && colour != 0 && before.contains(at)) {
        m_drag = Drag{m_tool, m_state, at, at, colour, true, {at.x - m_text->at.x, at.y - m_text->at.y}, m_text->at};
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

void EditSession::pencilTo(DoodlePoint from, DoodlePoint to) {
    toolEntry(m_drag->tool).draw(m_state.picture, from, to, m_drag->colour, false);
    refresh(rectBetween(from, to));
    m_drag->last = to;
    m_lastPencil = to;
}

void EditSession::shapeTo(DoodlePoint at, bool filled) {
    const DoodlePoint start = m_drag->start;
    m_state.picture = m_drag->before.picture;
    toolEntry(m_drag->tool).draw(m_state.picture, start, at, m_drag->colour, filled);
    refresh(unitedRect(rectBetween(start, m_drag->last), rectBetween(start, at)));
    m_drag->last = at;
}

void EditSession::drag(DoodlePoint at) {
    if (!m_drag || at == m_drag->last) return;
    switch (toolEntry(m_drag->tool).stroke) {
        case ToolStroke::Freehand: pencilTo(m_drag->last, at); break;
        case ToolStroke::Shape: shapeTo(at, m_options.filled); break;
        case ToolStroke::Text:
            moveText({at.x - m_drag->grab.x, at.y - m_drag->grab.y});
            m_drag->last = at;
            break;
        case ToolStroke::Select: {
            const auto before = m_state.selection;
            if (m_drag->moving) {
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

void EditSession::release(DoodlePoint at, bool shift) {
    if (!m_drag) return;
    drag(at);
    const ToolStroke stroke = toolEntry(m_drag->tool).stroke;
    if (stroke == ToolStroke::Shape && (shift || m_options.filled)) shapeTo(at, true);
    if (stroke == ToolStroke::Select && !m_drag->moving && m_drag->last == m_drag->start) {
        // A click without a drag selects nothing.
        const auto before = m_state.selection;
        m_state.selection.reset();
        selectionMoved(before);
    }
    const Drag done = std::move(*m_drag);
    m_drag.reset();
    // Selecting alone, or a click inside the selection that does not move
    // it, changes no pixel and is no step of its own; nor is moving a text.
    const bool noStep =
        stroke == ToolStroke::Text || (stroke == ToolStroke::Select && (!done.moving || done.last == done.start));
    if (!noStep && m_state != done.before) keep(done.before);
}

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
            if (dropText()) return true;
            if (!m_drag) return false;
            cancelDrag();
            return true;
        case EditCommand::Copy:
        case EditCommand::Paste: break;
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

void EditSession::nudge(int dx, int dy) {
    if (m_text) {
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
    if (!m_state.selection) return copyArea(m_shown, kWholeDoodle);
    if (m_state.lifted) return *m_state.lifted;
    return copyArea(m_state.picture, *m_state.selection);
}

void EditSession::cut() {
    if (m_state.selection) clear();
}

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
            for (int x = 0; x < kept.width; ++x) lifted.bits.push_back(mask.isSet(x, y) ? 1 : 0);
        }
        m_state.selection = DoodleRect{at.x, at.y, kept.width, kept.height};
        m_state.lifted = std::move(lifted);
    });
}

void EditSession::replace(const Doodle& doodle) {
    step([&] {
        m_state.selection.reset();
        m_state.lifted.reset();
        m_state.picture = doodle;
    });
}

DoodleRect EditSession::pendingTextBox() const {
    if (!m_text) return {};
    return {m_text->at.x, m_text->at.y, std::max(m_text->mask.width, 1), std::max(m_text->mask.height, 1)};
}

void EditSession::setTextMask(const DoodleMask& mask) {
    if (!m_text) return;
    const DoodleRect before = pendingTextBox();
    m_text->mask = mask;
    textMoved(before);
}

bool EditSession::placeText() {
    if (!m_text) return false;
    if (m_drag) cancelDrag();
    const PendingText text = *m_text;
    dropText();
    step([&] {
        dropSelection();
        drawMask(m_state.picture, text.mask, text.at, text.colour);
    });
    return true;
}

bool EditSession::dropText() {
    if (!m_text) return false;
    if (m_drag && toolEntry(m_drag->tool).stroke == ToolStroke::Text) m_drag.reset();
    const DoodleRect before = pendingTextBox();
    m_text.reset();
    textMoved(before);
    return true;
}

void EditSession::undo() { travel(m_undo, m_redo); }

void EditSession::redo() { travel(m_redo, m_undo); }

void EditSession::travel(std::deque<EditState>& from, std::deque<EditState>& to) {
    if (m_drag) cancelDrag();
    if (from.empty()) return;
    to.push_back(std::exchange(m_state, EditState{}));
    EditState state = std::move(from.back());
    from.pop_back();
    setState(std::move(state));
}

}  // namespace varnel
