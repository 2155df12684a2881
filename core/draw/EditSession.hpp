#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "doodle/Doodle.hpp"
#include "draw/DoodleDrawing.hpp"
#include "draw/DrawPattern.hpp"
#include "draw/EditorView.hpp"

namespace varnel {

enum class EditTool { Pencil, Eraser, Line, Rectangle, Ellipse, Fill, Text, Select };

// What a tool does with a press, the moves after it and the release.
enum class ToolStroke {
    Freehand,  // a line from each point to the next
    Shape,     // a shape from the press to the pointer, drawn again on each move
    Fill,      // the press alone
    Text,      // places the text being typed, or moves it
    Select,    // selects a rectangle, or moves the selection
};

// How a freehand or shape tool puts its pixels down between two points.
using ShapeDrawing = void (*)(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled);

inline void drawLineShape(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool /*filled*/) {
    drawLine(doodle, a, b, style);
}
inline void drawRectangleShape(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled) {
    drawRectangle(doodle, a, b, style, filled);
}
inline void drawEllipseShape(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled) {
    drawEllipse(doodle, a, b, style, filled);
}

// The editor's tools, in the order of the tool bar. Every face builds its
// buttons and keys from this table, and the session's strokes from `draw`.
// The eraser draws paper with the left button, ink with the right.
//   tool, id (the page's name, and the window's object name), key, stroke,
//   draw, whether the shape may be filled
struct EditToolEntry {
    EditTool tool;
    const char* id;
    char key;
    ToolStroke stroke;
    ShapeDrawing draw = nullptr;
    bool fillable = false;
};

inline constexpr EditToolEntry kEditTools[] = {
    {EditTool::Pencil, "pencil", 'P', ToolStroke::Freehand, drawLineShape},
    {EditTool::Eraser, "eraser", 'E', ToolStroke::Freehand, drawLineShape},
    {EditTool::Line, "line", 'L', ToolStroke::Shape, drawLineShape},
    {EditTool::Rectangle, "rectangle", 'R', ToolStroke::Shape, drawRectangleShape, true},
    {EditTool::Ellipse, "ellipse", 'O', ToolStroke::Shape, drawEllipseShape, true},
    {EditTool::Fill, "fill", 'F', ToolStroke::Fill},
    {EditTool::Text, "text", 'T', ToolStroke::Text},
    {EditTool::Select, "select", 'S', ToolStroke::Select},
};

// Which of ToolOptions a tool draws with, for the faces' options: the brush
// for strokes along the pointer, the pattern for those and fills; "filled"
// for the fillable shapes alone.
constexpr bool takesBrush(const EditToolEntry& tool) {
    return tool.stroke == ToolStroke::Freehand || tool.stroke == ToolStroke::Shape;
}
constexpr bool takesPattern(const EditToolEntry& tool) { return takesBrush(tool) || tool.stroke == ToolStroke::Fill; }

// The editor's commands with keys. Keys are written as Qt's portable key
// names, several apart by "; ". The session runs those it can alone; copy,
// cut and paste go through the face's clipboard first; the view's commands
// (zoom, grid, reference picture) are the face's alone.
enum class EditCommand {
    Invert,
    FlipHorizontal,
    FlipVertical,
    Clear,
    Undo,
    Redo,
    Delete,
    Copy,
    Cut,
    Paste,
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    Place,   // puts the text down
    Escape,  // ends placing the mirrors' lines, else drops the drag under way, the text, the selection
    SelectAll,
    Deselect,
    SwapColours,
    BrushSmaller,
    BrushLarger,
    PlaceMirror,  // the pointer places the mirrors' lines, or draws again
    ZoomIn,
    ZoomOut,
    ZoomFit,
    ToggleGrid,
    ToggleReference,
};

//   command, id, keys
struct EditCommandEntry {
    EditCommand command;
    const char* id;
    const char* keys;
};

inline constexpr EditCommandEntry kEditCommands[] = {
    {EditCommand::Invert, "invert", "Ctrl+I"},
    {EditCommand::FlipHorizontal, "flipHorizontal", "H"},
    {EditCommand::FlipVertical, "flipVertical", "V"},
    {EditCommand::Clear, "clear", ""},
    {EditCommand::Undo, "undo", "Ctrl+Z"},
    {EditCommand::Redo, "redo", "Ctrl+Y; Ctrl+Shift+Z"},
    {EditCommand::Delete, "delete", "Del"},
    {EditCommand::Copy, "copy", "Ctrl+C; Ctrl+Ins"},
    {EditCommand::Cut, "cut", "Ctrl+X; Shift+Del"},
    {EditCommand::Paste, "paste", "Ctrl+V; Shift+Ins"},
    {EditCommand::MoveLeft, "shiftLeft", "Left"},
    {EditCommand::MoveRight, "shiftRight", "Right"},
    {EditCommand::MoveUp, "shiftUp", "Up"},
    {EditCommand::MoveDown, "shiftDown", "Down"},
    {EditCommand::Place, "place", "Return; Enter"},
    {EditCommand::Escape, "escape", "Esc"},
    {EditCommand::SelectAll, "selectAll", "Ctrl+A"},
    {EditCommand::Deselect, "deselect", "Ctrl+D"},
    {EditCommand::SwapColours, "swapColours", "X"},
    {EditCommand::BrushSmaller, "brushSmaller", "["},
    {EditCommand::BrushLarger, "brushLarger", "]"},
    {EditCommand::PlaceMirror, "placeMirror", "M"},
    {EditCommand::ZoomIn, "zoomIn", "Ctrl++; Ctrl+="},
    {EditCommand::ZoomOut, "zoomOut", "Ctrl+-"},
    {EditCommand::ZoomFit, "zoomFit", "Ctrl+0"},
    {EditCommand::ToggleGrid, "toggleGrid", "Ctrl+G"},
    {EditCommand::ToggleReference, "toggleReference", "Ctrl+R"},
};

// How the tools draw, beyond the pointer itself.
struct ToolOptions {
    bool filled = false;  // rectangles and ellipses
    int brushSize = kSmallestBrush;
    BrushShape brushShape = BrushShape::Square;
    int pattern = kSolidPattern;  // into kDrawPatterns
    bool mirrorLeftRight = false;
    bool mirrorTopBottom = false;
    int mirrorX2 = kDoodleWidth;  // the mirrors' lines in half pixels, as DrawMirror's
    int mirrorY2 = kDoodleHeight;
    bool coloursSwapped = false;  // the left button draws paper, the right ink

    friend bool operator==(const ToolOptions&, const ToolOptions&) = default;
};

// The doodle as the session holds it: the picture, the selected rectangle
// and, once a selection has been moved or pasted, its pixels lifted off the
// picture, shown over it until they are dropped.
struct EditState {
    Doodle picture;
    std::optional<DoodleRect> selection;
    std::optional<DoodleMask> lifted;  // shown at the selection's top left
    bool pasted = false;               // the lifted pixels land with their mirror images

    friend bool operator==(const EditState&, const EditState&) = default;
};

// A text being typed: the face renders it into the mask; it is shown in its
// colour over the doodle, at `at`, and may be moved until it is placed.
struct PendingText {
    DoodleMask mask;
    DoodlePoint at;
    std::uint8_t colour = 1;

    friend bool operator==(const PendingText&, const PendingText&) = default;
};

// The doodle being edited with the editor's tools, one undo step per stroke
// or operation: the model under the window's editor and the page alike,
// which only show it and forward the pointer and the keys. Pixels are put
// down by the core's drawing functions only, so the editor draws exactly
// what varnel-cli draws.
class EditSession {
public:
    static constexpr std::size_t kUndoSteps = 200;

    explicit EditSession(const Doodle& original = {});

    // What the user sees: the picture with the lifted pixels over it (and
    // the pending text, which is no part of it yet, over that).
    const Doodle& doodle() const { return m_shown; }
    const std::optional<DoodleRect>& selection() const { return m_state.selection; }
    bool selectionLifted() const { return m_state.lifted.has_value(); }
    // The doodle differs from the one the session began with.
    bool changed() const { return m_shown != m_original; }

    // The area changed since the last call, for repainting only that; the
    // outlines of the selection and the text count as changed where they
    // were and where they are.
    DoodleRect takeChanged();

    EditTool tool() const { return m_tool; }
    // Ends a drag and placing the mirrors' lines; leaving the select tool puts the selection down. A text
    // being typed stays pending, to be moved when the text tool is back.
    void setTool(EditTool tool);
    const ToolOptions& options() const { return m_options; }
    // Sizes out of range are brought into it. Turning both mirrors off
    // ends placing their lines.
    void setOptions(const ToolOptions& options);
    // What a press of that button draws with the tool: 1 ink or 0 paper.
    std::uint8_t colourFor(bool rightButton) const;
    // The brush's pixels under the pointer, for the faces' outline (its
    // mirrored copies not included); the one pixel for tools without a brush.
    DoodleRect footprint(DoodlePoint at) const;

    // A drag of the tool, in doodle pixels, in the colour of colourFor().
    // shift: a pencil or eraser press joins the last point drawn; a line
    // keeps to 0, 45 or 90 degrees, a rectangle or ellipse to a square or a
    // circle. The text tool starts a text where it is pressed, or moves the
    // text when pressed on it with ink.
    void press(DoodlePoint at, std::uint8_t colour, bool shift);
    void drag(DoodlePoint at, bool shift = false);
    void release(DoodlePoint at, bool shift);
    // Back to the doodle before the drag.
    void cancelDrag();
    bool dragging() const { return m_drag.has_value(); }

    // Placing the mirrors' lines: while on, the pointer moves the lines of
    // the mirrors that are on instead of drawing. A press and a drag of the
    // left button bring them to it (see mirrorLineAt), the right button puts
    // them back in the doodle's middle, and the release ends the placing:
    // one gesture, then the tool draws again. Possible with a mirror on
    // only. The lines are an option, not an edit: no pixel changes and no
    // step is made.
    bool placingMirror() const { return m_placingMirror; }
    bool canPlaceMirror() const { return m_options.mirrorLeftRight || m_options.mirrorTopBottom; }
    void setPlacingMirror(bool placing);
    void pressMirror(CanvasPointer at, bool rightButton);
    void dragMirror(CanvasPointer at);
    void releaseMirror(CanvasPointer at);

    // The command's work where the session does it alone; false when there
    // is nothing for it to do (a face may then give the key its own meaning:
    // Escape closes the window) or the face's clipboard does it (copy, paste).
    bool run(EditCommand command);

    // On the selection when there is one, else on the whole doodle.
    void invert();
    void flipHorizontal();
    void flipVertical();
    void clear();
    // Moves the text being typed, or the selection, by a pixel; or shifts
    // the whole doodle, wrapping around, when there is neither.
    void nudge(int dx, int dy);

    // What copy takes: the selected pixels, or the whole doodle.
    DoodleMask copied() const;
    // The selected pixels made paper; nothing without a selection.
    void cut();
    // A mask arrives as a lifted selection at the top left of the selection
    // there was, or of the doodle, and the select tool is chosen to move it.
    void paste(const DoodleMask& mask);
    // Puts lifted pixels down and forgets the selection.
    void dropSelection();
    // The whole doodle selected, with the select tool.
    void selectAll();
    // A doodle from elsewhere (a save, a picture), one step.
    void replace(const Doodle& doodle);

    const std::optional<PendingText>& pendingText() const { return m_text; }
    // The outline of the text being typed, at least a pixel even when empty.
    DoodleRect pendingTextBox() const;
    // The text rendered anew as the user types or changes its style.
    void setTextMask(const DoodleMask& mask);
    // The text drawn in its colour, one step; false when there is none.
    bool placeText();
    bool dropText();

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
        bool moving;       // the selection or the text, not a new one
        DoodlePoint grab;  // the press relative to the moved thing's top left
        DoodlePoint textBefore;
        DoodlePoint shapeEnd;  // where the shape ends, Shift kept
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
    void shapeTo(DoodlePoint at, bool shift);
    DrawStyle style(std::uint8_t colour) const;
    DrawMirror mirror() const;
    // The mirror a lifted selection lands with: pasted pixels only.
    DrawMirror liftedMirror() const;
    // What a stroke over the shape's box may change.
    DoodleRect strokeArea(DoodleRect shape) const;
    void pressText(DoodlePoint at, std::uint8_t colour);
    void moveText(DoodlePoint at);
    void setState(EditState state);
    void refresh(DoodleRect changed);
    void selectionMoved(const std::optional<DoodleRect>& before);
    void textMoved(DoodleRect before);

    Doodle m_original;
    EditState m_state;
    Doodle m_shown;
    EditTool m_tool = EditTool::Pencil;
    ToolOptions m_options;
    std::optional<Drag> m_drag;
    std::optional<DoodlePoint> m_lastPencil;
    std::optional<PendingText> m_text;
    std::deque<EditState> m_undo;
    std::deque<EditState> m_redo;
    DoodleRect m_changed;
    bool m_placingMirror = false;
    // The lines before the press that is placing them, for Escape.
    struct MirrorGrab {
        bool rightButton;
        int x2;
        int y2;
    };
    std::optional<MirrorGrab> m_mirrorGrab;
};

// The tool's row of kEditTools.
const EditToolEntry& toolEntry(EditTool tool);

// The smallest rectangle holding both; an empty one adds nothing.
DoodleRect unitedRect(DoodleRect a, DoodleRect b);

}  // namespace varnel
