#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "doodle/Doodle.hpp"
#include "draw/DoodleDrawing.hpp"

namespace varnel {

enum class EditTool { Pencil, Line, Rectangle, Ellipse, Fill, Text, Select };

// The doodle as the editor holds it: the picture, the selected rectangle and,
// once a selection has been moved or pasted, its pixels lifted off the
// picture, shown over it until they are dropped.
struct EditState {
    Doodle picture;
    std::optional<DoodleRect> selection;
    std::optional<DoodleMask> lifted;  // shown at the selection's top left

    friend bool operator==(const EditState&, const EditState&) = default;
};

// The doodle being edited with the editor's tools, one undo step per stroke
// or operation. Pixels are put down by the core's drawing functions only, so
// the editor draws exactly what varnel-cli draws. Nothing here knows of Qt.
class DoodleEdit {
public:
    static constexpr std::size_t kUndoSteps = 200;

    explicit DoodleEdit(const Doodle& original);

    // What the user sees: the picture with the lifted pixels over it.
    const Doodle& doodle() const { return m_shown; }
    const std::optional<DoodleRect>& selection() const { return m_state.selection; }
    bool selectionLifted() const { return m_state.lifted.has_value(); }
    // The doodle differs from the one the editor was opened with.
    bool changed() const { return m_shown != m_original; }

    // The area changed since the last call, for repainting only that; the
    // selection's outline counts as changed where it was and where it is.
    DoodleRect takeChanged();

    // A drag of a tool, in doodle pixels. colour is 1 (ink) for the left
    // button, 0 (paper) for the right. shift: a pencil press joins the last
    // point drawn; a rectangle or ellipse released is filled.
    void press(EditTool tool, DoodlePoint at, std::uint8_t colour, bool shift);
    void drag(DoodlePoint at);
    void release(DoodlePoint at, bool shift);
    // Escape during a drag: back to the doodle before it.
    void cancelDrag();
    bool dragging() const { return m_drag.has_value(); }

    // On the selection when there is one, else on the whole doodle.
    void invert();
    void flipHorizontal();
    void flipVertical();
    void clear();
    // Moves the selection by a pixel, or shifts the whole doodle, wrapping
    // around, when there is none.
    void nudge(int dx, int dy);

    // The selected pixels, ink set; an empty mask with no selection.
    DoodleMask selectedPixels() const;
    void cut();
    // A mask arrives as a lifted selection at the top left of the selection
    // there was, or of the doodle.
    void paste(const DoodleMask& mask);
    // The set pixels of a text in the colour, the mask's top left at `at`.
    void drawText(const DoodleMask& mask, DoodlePoint at, std::uint8_t colour);
    // Puts lifted pixels down and forgets the selection.
    void dropSelection();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();

private:
    struct Drag {
        EditTool tool;
        EditState before;
        DoodlePoint start;
        DoodlePoint last;
        std::uint8_t colour;
        bool movingSelection;
        DoodlePoint grab;  // the press relative to the selection's top left
    };

    // One step: the state before it is kept for undo, unless nothing changed.
    template <typename Change>
    void step(Change&& change);
    void keep(const EditState& before);
    // One step back or forth: the state now goes to `to`, the last of `from` is taken.
    void travel(std::deque<EditState>& from, std::deque<EditState>& to);
    void liftSelection();
    // The pencil's line on from the point before, which may be the last
    // point of the stroke before.
    void pencilTo(DoodlePoint from, DoodlePoint to);
    void shapeTo(DoodlePoint at, bool filled);
    void setState(EditState state);
    void refresh(DoodleRect changed);
    void selectionMoved(const std::optional<DoodleRect>& before);

    Doodle m_original;
    EditState m_state;
    Doodle m_shown;
    std::optional<Drag> m_drag;
    std::optional<DoodlePoint> m_lastPencil;
    std::deque<EditState> m_undo;
    std::deque<EditState> m_redo;
    DoodleRect m_changed;
};

// The smallest rectangle holding both; an empty one adds nothing.
DoodleRect unitedRect(DoodleRect a, DoodleRect b);

}  // namespace varnel
