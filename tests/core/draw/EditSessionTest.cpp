/*
 * Tests EditSession, which turns pointer gestures and key commands into changes to a doodle and
 * keeps a bounded undo and redo history. Gestures go press, then any drags, then release; commands
 * go through run, which reports whether it did anything. Each result is compared with the same
 * picture drawn directly by the core drawing calls, and the tests count undo steps as well. Lifted
 * selections, pending text, mirror lines and the brush options are all session state shared across
 * calls. Several tests pin the order in which Escape, a change of tool or options, and Place clear
 * that state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "draw/EditSession.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

using testing::testDoodle;

// Width is taken from the first row and height from the row count, so there must be at least one
// row and every row should match the first. '#' gives 1 and anything else 0.
DoodleMask maskOf(std::vector<std::string_view> rows) {
    DoodleMask mask{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const std::string_view row : rows) {
        for (const char c : row) mask.bits.push_back(c == '#' ? 1 : 0);
    }
    return mask;
}

// Corners are inclusive: {10, 10} to {19, 19} is a 10 x 10 block. The base doodle is taken by
// value, so a caller can layer one block on another without changing either.
Doodle filledRect(DoodlePoint a, DoodlePoint b, std::uint8_t colour = 1, Doodle doodle = {}) {
    drawRectangle(doodle, a, b, colour, true);
    return doodle;
}

// A drag as the pointer gives it: press, the moves, release.
void drag(EditSession& session, std::vector<DoodlePoint> points, std::uint8_t colour = 1, bool shiftAtEnd = false) {
    // Shift is never held at the press. A single point is a click: a press and a release with no
    // drag between.
    session.press(points.front(), colour, false);
    for (std::size_t i = 1; i < points.size(); ++i) session.drag(points[i]);
    session.release(points.back(), shiftAtEnd);
}

// Each tool's gesture must equal the matching core call, and one undo must bring back the starting
// doodle.
TEST(EditSessionTest, EachToolDrawsWithTheCoresDrawing) {
    struct Case {
        const char* name;
        EditTool tool;
        std::vector<DoodlePoint> points;
        bool shift;
        ToolOptions options;
        std::function<void(Doodle&)> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"pencil", EditTool::Pencil, {{3, 3}, {40, 10}, {41, 60}}, false, {},
         [](Doodle& d) {
             // The pencil stamps the press point, then one segment per move, so every pointer
             // position is joined.
             drawLine(d, {3, 3}, {3, 3}, 1);
             drawLine(d, {3, 3}, {40, 10}, 1);
             drawLine(d, {40, 10}, {41, 60}, 1);
         }},
        // A shape follows the pointer: what it showed on the way is gone.
        {"line", EditTool::Line, {{5, 60}, {180, 2}, {150, 3}}, false, {},
         [](Doodle& d) { drawLine(d, {5, 60}, {150, 3}, 1); }},
        {"rectangle", EditTool::Rectangle, {{30, 40}, {100, 60}, {4, 8}}, false, {},
         [](Doodle& d) { drawRectangle(d, {30, 40}, {4, 8}, 1, false); }},
        // Shift keeps a square, filled or not by the option alone.
        {"rectangle with shift", EditTool::Rectangle, {{30, 40}, {4, 8}}, true, {},
         [](Doodle& d) { drawRectangle(d, {30, 40}, {-2, 8}, 1, false); }},
        {"ellipse filled by option", EditTool::Ellipse, {{20, 5}, {190, 63}, {90, 50}}, false, {true},
         [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 50}, 1, true); }},
        {"ellipse", EditTool::Ellipse, {{20, 5}, {90, 50}}, false, {},
         [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 50}, 1, false); }},
        {"fill", EditTool::Fill, {{7, 7}}, false, {}, [](Doodle& d) { fillRegion(d, {7, 7}, 1); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session per case, so no undo step or option carries over.
        EditSession session(testDoodle());
        session.setTool(c.tool);
        session.setOptions(c.options);
        // The shifted rectangle goes from (30, 40) toward (4, 8). The larger offset, 32 on y, sets
        // the side, so the corner becomes (30 - 32, 8) = (-2, 8).
        drag(session, c.points, 1, c.shift);
        Doodle expected = testDoodle();
        c.expected(expected);
        EXPECT_EQ(session.doodle(), expected);
        EXPECT_TRUE(session.canUndo());
        session.undo();
        EXPECT_EQ(session.doodle(), testDoodle());
    }
}

// Makes five clicks more than the history holds. Only kUndoSteps of them can be undone, and all of
// those can be redone.
TEST(EditSessionTest, KeepsExactlyTheUndoDepth) {
    EditSession session;
    std::vector<Doodle> seen{session.doodle()};
    for (std::size_t i = 0; i < EditSession::kUndoSteps + 5; ++i) {
        // Each click goes to the next pixel along the rows, so every click changes a different
        // pixel and is a real step.
        const DoodlePoint dot{static_cast<int>(i) % kDoodleWidth, static_cast<int>(i) / kDoodleWidth};
        session.press(dot, 1, false);
        session.release(dot, false);
        seen.push_back(session.doodle());
    }
    std::size_t undone = 0;
    while (session.canUndo()) {
        session.undo();
        ++undone;
    }
    EXPECT_EQ(undone, EditSession::kUndoSteps);
    // After kUndoSteps undos the doodle is the snapshot that many steps back from the last. The
    // five oldest snapshots are out of reach.
    EXPECT_EQ(session.doodle(), seen[seen.size() - 1 - EditSession::kUndoSteps]);
    for (std::size_t i = 0; i < EditSession::kUndoSteps; ++i) session.redo();
    EXPECT_EQ(session.doodle(), seen.back());
    EXPECT_FALSE(session.canRedo());
}

// A selection's life: moved by dragging, nudged, copied, cut, pasted, dragged again and deleted.
// Each change is one undo step.
TEST(EditSessionTest, SelectionMovesCutsPastesAndDeletes) {
    const Doodle start = filledRect({10, 10}, {19, 19});
    EditSession session(start);
    session.setTool(EditTool::Select);
    drag(session, {{8, 8}, {21, 21}});
    // Selecting from (8, 8) to (21, 21) includes both corners, so the box is 14 x 14.
    ASSERT_EQ(session.selection(), (DoodleRect{8, 8, 14, 14}));
    EXPECT_FALSE(session.canUndo());  // selecting changes no pixel

    // The press is inside the selection, so the drag moves it by (42 - 12, 32 - 20) = (30, 20):
    // the block 10 to 19 goes to 40 to 49 and 30 to 39.
    drag(session, {{12, 12}, {30, 20}, {42, 32}});  // moves the pixels by (30, 20)
    EXPECT_EQ(session.doodle(), filledRect({40, 30}, {49, 39}));
    EXPECT_TRUE(session.selectionLifted());
    EXPECT_TRUE(session.run(EditCommand::MoveRight));
    EXPECT_EQ(session.doodle(), filledRect({41, 30}, {50, 39}));

    const DoodleMask copied = session.copied();
    // copied returns the lifted 14 x 14 area. Its box now starts at (39, 28), so the block sits 2
    // pixels in from the corner.
    EXPECT_EQ(copied, copyArea(filledRect({2, 2}, {11, 11}), {0, 0, 14, 14}));
    EXPECT_TRUE(session.run(EditCommand::Cut));
    EXPECT_EQ(session.doodle(), Doodle{});
    // With a selection in place, paste puts the pixels back at its box, {39, 28}.
    session.paste(copied);  // where the selection was
    EXPECT_EQ(session.selection(), (DoodleRect{39, 28, 14, 14}));
    EXPECT_EQ(session.doodle(), filledRect({41, 30}, {50, 39}));
    // Dragging from (40, 30) to (1, 2) moves by (-39, -28), so the box goes to (0, 0) and the
    // block to 2 to 11.
    drag(session, {{40, 30}, {1, 2}});
    EXPECT_EQ(session.doodle(), filledRect({2, 2}, {11, 11}));
    EXPECT_TRUE(session.run(EditCommand::Delete));
    EXPECT_EQ(session.doodle(), Doodle{});

    // Each was one step back.
    const std::vector<Doodle> back{filledRect({2, 2}, {11, 11}),   filledRect({41, 30}, {50, 39}), Doodle{},
                                   filledRect({41, 30}, {50, 39}), filledRect({40, 30}, {49, 39}), start};
    // The six undos take back, in turn: the Delete, the second move, the paste, the cut, the nudge
    // and the first move.
    for (const Doodle& expected : back) {
        session.undo();
        EXPECT_EQ(session.doodle(), expected);
    }
    EXPECT_FALSE(session.canUndo());

    // A click beside the selection puts it down; Delete then has nothing.
    drag(session, {{150, 60}});
    EXPECT_FALSE(session.selection());
    EXPECT_FALSE(session.run(EditCommand::Delete));
    // With nothing selected, copied gives the whole doodle.
    EXPECT_EQ(session.copied(), copyArea(start, kWholeDoodle));
}

// A paste switches to the Select tool and keeps the pending text. The flip and the inversion then
// act on the pasted pixels.
TEST(EditSessionTest, PasteChoosesTheSelectToolAndCommandsWorkOnTheLiftedPixels) {
    EditSession session;
    session.setTool(EditTool::Text);
    session.press({5, 5}, 1, false);
    ASSERT_TRUE(session.pendingText());
    // No selection exists, so the paste goes to the top-left corner: {0, 0, 3, 2}.
    session.paste(maskOf({"##.", "..#"}));
    EXPECT_EQ(session.tool(), EditTool::Select);
    EXPECT_TRUE(session.pendingText());  // as at any change of tool
    EXPECT_EQ(session.selection(), (DoodleRect{0, 0, 3, 2}));
    // Flipping turns "##." over "..#" into ".##" over "#.."; inverting then gives "#.." over
    // ".##".
    session.run(EditCommand::FlipHorizontal);
    session.run(EditCommand::Invert);
    Doodle expected;
    drawMask(expected, maskOf({"#..", ".##"}), {0, 0}, 1);
    EXPECT_EQ(session.doodle(), expected);
    // The whole doodle is no larger than itself: a larger picture is cut.
    session.paste(DoodleMask{300, 100, std::vector<std::uint8_t>(300 * 100, 1)});
    EXPECT_EQ(session.selection(), (DoodleRect{0, 0, kDoodleWidth, kDoodleHeight}));
}

// Text stays off the doodle and out of the undo history until Place draws it as one step.
TEST(EditSessionTest, TextIsLiftedUntilPlacedAndMovesMeanwhile) {
    const DoodleMask name = maskOf({"#.#", "###", "#.#"});
    EditSession session(testDoodle());
    session.setTool(EditTool::Text);
    // A press with the text tool starts pending text at the point; it does not start a drag.
    session.press({20, 10}, 1, false);
    EXPECT_FALSE(session.dragging());
    session.setTextMask(name);
    EXPECT_EQ(session.doodle(), testDoodle());  // not drawn yet
    // The pending text box is the mask's size at the press point.
    EXPECT_EQ(session.pendingTextBox(), (DoodleRect{20, 10, 3, 3}));

    // Dragged by a pixel of it, nudged by the arrows, placed by Return.
    session.press({21, 11}, 1, false);
    EXPECT_TRUE(session.dragging());
    session.drag({40, 30});
    // The release decides the move, not the drag: (51, 41) - (21, 11) moves the text by (30, 30)
    // to (50, 40). The arrows then take it to (49, 39).
    session.release({51, 41}, false);
    EXPECT_TRUE(session.run(EditCommand::MoveLeft));
    EXPECT_TRUE(session.run(EditCommand::MoveUp));
    EXPECT_EQ(session.pendingText()->at, (DoodlePoint{49, 39}));
    // Moving pending text is not an undo step.
    EXPECT_FALSE(session.canUndo());
    EXPECT_TRUE(session.run(EditCommand::Place));
    Doodle expected = testDoodle();
    drawMask(expected, name, {49, 39}, 1);
    EXPECT_EQ(session.doodle(), expected);
    EXPECT_FALSE(session.pendingText());
    session.undo();
    EXPECT_EQ(session.doodle(), testDoodle());
    session.redo();

    // The right button writes paper; a press beside the text moves it there
    // with the text kept; Escape drops it.
    session.press({0, 0}, 0, false);
    session.setTextMask(name);
    // The press falls outside the text, so the text moves to (100, 50) and keeps its mask and
    // colour 0.
    session.press({100, 50}, 0, false);
    EXPECT_EQ(session.pendingText(), (PendingText{name, {100, 50}, 0}));
    // Escape drops the text and returns true once. After that, both Escape and Place have nothing
    // to act on and return false.
    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.pendingText());
    EXPECT_FALSE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.run(EditCommand::Place));
}

// Pending text outlives a change of tool. The arrows and the pencil then leave it alone, and
// undoing its placement does not bring it back as pending.
TEST(EditSessionTest, PendingTextSurvivesAChangeOfToolAndItsPlacingIsUndone) {
    const DoodleMask name = maskOf({"#.#", "###", "#.#"});
    EditSession session(testDoodle());
    session.setTool(EditTool::Text);
    session.press({49, 39}, 1, false);
    session.setTextMask(name);
    // The text keeps its place (49, 39) and its colour 1 under the pencil.
    session.setTool(EditTool::Pencil);
    EXPECT_EQ(session.pendingText(), (PendingText{name, {49, 39}, 1}));
    // The arrows move what the tool works on, no longer the text.
    session.run(EditCommand::MoveLeft);
    // With the pencil, MoveLeft does not move the text.
    EXPECT_EQ(session.pendingText()->at, (DoodlePoint{49, 39}));
    drag(session, {{0, 0}, {5, 0}});
    const Doodle drawn = session.doodle();

    // Back with the text tool, it is moved by a press on it.
    session.setTool(EditTool::Text);
    // (50, 40) is a pixel of the text at (49, 39), so the press grabs it. The release at (60, 41)
    // moves it by (10, 1) to (59, 40).
    session.press({50, 40}, 1, false);
    session.release({60, 41}, false);
    EXPECT_EQ(session.pendingText()->at, (DoodlePoint{59, 40}));
    session.setTool(EditTool::Select);
    // Place works under the Select tool too, not just the text tool.
    EXPECT_TRUE(session.run(EditCommand::Place));
    Doodle placed = drawn;
    drawMask(placed, name, {59, 40}, 1);
    EXPECT_EQ(session.doodle(), placed);
    // The undo removes the placed text and leaves nothing pending.
    session.undo();
    EXPECT_EQ(session.doodle(), drawn);
    EXPECT_FALSE(session.pendingText());
}

// Each Escape drops one thing, in this order: an unfinished drag, then pending text, then the
// selection. The fourth does nothing.
TEST(EditSessionTest, EscapeDropsTheDragThenTheTextThenTheSelection) {
    EditSession session(testDoodle());
    session.setTool(EditTool::Text);
    session.press({10, 10}, 1, false);
    session.setTextMask(maskOf({"##"}));
    session.setTool(EditTool::Select);
    // This selects (0, 0) to (30, 20), a 31 x 21 box. The next drag lifts it and moves it by (4,
    // 4).
    drag(session, {{0, 0}, {30, 20}});
    drag(session, {{5, 5}, {9, 9}});  // lifted and moved
    // This press is inside the moved box, so the drag after it starts a second move that Escape
    // must cancel.
    session.press({12, 12}, 1, false);
    session.drag({20, 20});

    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.dragging());
    EXPECT_TRUE(session.pendingText());
    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.pendingText());
    // Cancelling the drag leaves the box where the first move put it.
    EXPECT_EQ(session.selection(), (DoodleRect{4, 4, 31, 21}));
    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.selection());
    // The moved pixels stay where they were put down.
    Doodle moved = testDoodle();
    // The expected picture repeats the first move by hand: lift the 31 x 21 area, clear it, and
    // paste it at (4, 4).
    const DoodleMask lifted = copyArea(moved, {0, 0, 31, 21});
    clearArea(moved, {0, 0, 31, 21});
    pasteArea(moved, lifted, {4, 4});
    EXPECT_EQ(session.doodle(), moved);
    EXPECT_FALSE(session.run(EditCommand::Escape));
}

// The pixels of a paste still lifted are shown again with mirror images whenever the mirror
// options change.
TEST(EditSessionTest, PastedPixelsShowTheirMirrorImagesAsTheMirrorsChange) {
    EditSession session;
    session.paste(maskOf({"##", "#."}));
    ToolOptions options;
    options.mirrorLeftRight = true;
    // Mirror lines left at their defaults lie in the middle of the doodle.
    session.setOptions(options);
    Doodle expected;
    drawMask(expected, maskOf({"##", "#."}), {0, 0}, 1, DrawMirror{true, false});
    EXPECT_EQ(session.doodle(), expected);
    // A change of mirrors reports the whole doodle as changed.
    EXPECT_EQ(session.takeChanged(), kWholeDoodle);
    session.setOptions({});
    // With the mirrors off, only the pasted 2 x 2 shape remains: (0, 0), (1, 0) and (0, 1).
    EXPECT_EQ(session.doodle(), filledRect({0, 0}, {1, 0}, 1, filledRect({0, 1}, {0, 1})));
}

TEST(EditSessionTest, SelectAllAndDeselect) {
    EditSession session(testDoodle());
    // Deselect with nothing selected returns false.
    EXPECT_FALSE(session.run(EditCommand::Deselect));
    // SelectAll switches to the Select tool and selects the whole doodle without adding an undo
    // step.
    EXPECT_TRUE(session.run(EditCommand::SelectAll));
    EXPECT_EQ(session.tool(), EditTool::Select);
    EXPECT_EQ(session.selection(), kWholeDoodle);
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.copied(), copyArea(testDoodle(), kWholeDoodle));
    EXPECT_TRUE(session.run(EditCommand::Deselect));
    EXPECT_FALSE(session.selection());
    EXPECT_FALSE(session.run(EditCommand::Deselect));
    EXPECT_EQ(session.doodle(), testDoodle());
}

// For each tool, Escape in the middle of a drag restores the doodle. The release after it adds
// nothing.
TEST(EditSessionTest, EscapeDuringADragPutsTheDoodleBack) {
    for (const EditTool tool : {EditTool::Pencil, EditTool::Line, EditTool::Select}) {
        EditSession session(testDoodle());
        // For Select, a selection from (0, 0) to (40, 40) is made first, so the press at (1, 1)
        // below moves it rather than making a new one.
        if (tool == EditTool::Select) {
            session.setTool(tool);
            drag(session, {{0, 0}, {40, 40}});
        }
        session.setTool(tool);
        session.press({1, 1}, 1, false);
        session.drag({100, 60});
        // Escape comes before the release. That release must then neither draw nor record a step.
        EXPECT_TRUE(session.run(EditCommand::Escape));
        session.release({100, 60}, false);
        EXPECT_EQ(session.doodle(), testDoodle());
        EXPECT_FALSE(session.canUndo());
    }
}

// Replacing the doodle drops the selection and is one step that undo takes back.
TEST(EditSessionTest, ADoodleFromElsewhereIsOneStep) {
    EditSession session;
    session.setTool(EditTool::Select);
    drag(session, {{0, 0}, {5, 5}});
    session.replace(testDoodle());
    EXPECT_EQ(session.doodle(), testDoodle());
    EXPECT_FALSE(session.selection());
    session.undo();
    EXPECT_EQ(session.doodle(), Doodle{});
}

// Tool keys, command keys and all ids must each be used once. Only Freehand and Shape tools have a
// draw function.
TEST(EditSessionTest, EveryToolAndCommandHasKeysOfItsOwn) {
    std::set<std::string> keys;
    std::set<std::string> ids;
    for (const EditToolEntry& tool : kEditTools) {
        EXPECT_TRUE(keys.insert(std::string(1, tool.key)).second) << tool.id;
        EXPECT_TRUE(ids.insert(tool.id).second) << tool.id;
        EXPECT_EQ(&toolEntry(tool.tool), &tool);
        // Other stroke kinds, such as Fill, Select and Text, must leave draw null.
        const bool draws = tool.stroke == ToolStroke::Freehand || tool.stroke == ToolStroke::Shape;
        EXPECT_EQ(tool.draw != nullptr, draws) << tool.id;
    }
    for (const EditCommandEntry& command : kEditCommands) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        // A command may have several keys, separated by "; ".
        std::string_view rest = command.keys;
        while (!rest.empty()) {
            const std::size_t end = rest.find("; ");
            const std::string key(rest.substr(0, end));
            EXPECT_TRUE(keys.insert(key).second) << key;
            // At the last key find gives npos: substr(0, npos) took the whole rest, and rest is
            // emptied to end the loop.
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        }
    }
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// Every tool draws its mirror images: the pixels a gesture changes without
// the mirrors change, with them, at each of their images too.
TEST(EditSessionSymmetry, EveryToolDrawsItsMirrorImages) {
    using Gesture = std::function<void(EditSession&)>;
    // Builds a gesture that selects the tool and drags with the left button's colour, so the
    // eraser writes paper.
    const auto stroke = [](EditTool tool, std::vector<DoodlePoint> points) {
        return [tool, points](EditSession& session) {
            session.setTool(tool);
            drag(session, points, session.colourFor(false));
        };
    };
    // The right box mirrors exactly onto the left, so a mirrored fill from the left box reaches
    // the right one.
    Doodle boxes;  // one box each side of the middle, for the fill
    drawRectangle(boxes, {10, 10}, {30, 30}, 1, false);
    drawRectangle(boxes, {161, 10}, {181, 30}, 1, false);
    // An all-ink start, so the eraser has something to clear.
    Doodle ink;
    invertArea(ink, kWholeDoodle);
    struct Case {
        const char* name;
        Doodle start;
        bool leftRight;
        bool topBottom;
        // Mirror line positions as setOptions takes them. A pixel x maps to x2 - 1 - x, so
        // kDoodleWidth and kDoodleHeight put the lines in the middle.
        int x2;
        int y2;
        // Run once on a plain session and once on a mirrored one, both from the same start.
        Gesture gesture;
    };
    // clang-format off
    const Case cases[] = {
        {"pencil", {}, true, false, kDoodleWidth, kDoodleHeight, stroke(EditTool::Pencil, {{3, 4}, {40, 20}, {41, 30}})},
        {"eraser", ink, false, true, kDoodleWidth, kDoodleHeight, stroke(EditTool::Eraser, {{3, 4}, {40, 20}})},
        {"line", {}, true, true, kDoodleWidth, kDoodleHeight, stroke(EditTool::Line, {{5, 6}, {70, 3}})},
        {"rectangle about a placed line", {}, true, false, 100, kDoodleHeight,
         stroke(EditTool::Rectangle, {{5, 6}, {30, 20}})},
        {"ellipse about a placed line", {}, false, true, kDoodleWidth, 41, stroke(EditTool::Ellipse, {{5, 6}, {60, 15}})},
        {"fill", boxes, true, false, kDoodleWidth, kDoodleHeight, stroke(EditTool::Fill, {{20, 20}})},
        {"text", {}, true, true, kDoodleWidth, kDoodleHeight,
         [](EditSession& session) {
             session.setTool(EditTool::Text);
             session.press({7, 8}, 1, false);
             session.setTextMask(maskOf({"#.#", "##."}));
             session.placeText();
         }},
        {"paste", {}, true, false, kDoodleWidth, kDoodleHeight,
         [](EditSession& session) {
             session.paste(maskOf({"##", "#."}));
             session.run(EditCommand::Deselect);
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain session records which pixels the gesture changes without mirrors.
        EditSession plain(c.start);
        c.gesture(plain);
        EditSession mirrored(c.start);
        ToolOptions options;
        options.mirrorLeftRight = c.leftRight;
        options.mirrorTopBottom = c.topBottom;
        // "rectangle about a placed line" uses x2 = 100, which maps x 5 to 94. "ellipse about a
        // placed line" uses y2 = 41, which maps y 6 to 34.
        options.mirrorX2 = c.x2;
        options.mirrorY2 = c.y2;
        mirrored.setOptions(options);
        c.gesture(mirrored);
        // The gesture must change something, or the comparison below would prove nothing.
        ASSERT_NE(plain.doodle(), c.start);

        // Images that fall outside the doodle count as unchanged.
        const auto changed = [&](int x, int y) {
            return kWholeDoodle.contains({x, y}) && plain.doodle().at(x, y) != c.start.at(x, y);
        };
        // Each pixel takes the plain result from any of its four images that changed. Where
        // several changed, the last one in the list wins.
        Doodle expected = c.start;
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                const int mx = c.leftRight ? c.x2 - 1 - x : x;
                const int my = c.topBottom ? c.y2 - 1 - y : y;
                for (const DoodlePoint p : {DoodlePoint{x, y}, {mx, y}, {x, my}, {mx, my}}) {
                    if (changed(p.x, p.y)) expected.at(x, y) = plain.doodle().at(p.x, p.y);
                }
            }
        }
        // The mirrored session must equal this pixel for pixel.
        EXPECT_EQ(mirrored.doodle(), expected);
        // One step, as without the mirrors.
        mirrored.undo();
        // A single undo takes back the gesture and all its images.
        EXPECT_EQ(mirrored.doodle(), c.start);
    }
}

// With shift at the release, a line keeps to one of eight directions and a rectangle or ellipse
// keeps square. The larger offset sets the length.
TEST(EditSessionShift, KeepsLinesToEightDirectionsAndBoxesSquare) {
    struct Case {
        EditTool tool;
        DoodlePoint press;
        DoodlePoint release;
        DoodlePoint end;  // where the shape is drawn to
    };
    // (10, 10) to (40, 35) snaps to the diagonal, and the larger offset, 30, gives (40, 40). (100,
    // 30) to (60, 13) has offsets 40 and 17 and goes to (60, -10).
    const Case cases[] = {
        {EditTool::Line, {10, 10}, {40, 15}, {40, 10}},    // near the horizontal
        {EditTool::Line, {10, 10}, {40, 35}, {40, 40}},    // near the diagonal
        {EditTool::Line, {10, 10}, {12, 50}, {10, 50}},    // near the vertical
        {EditTool::Line, {100, 30}, {60, 14}, {60, 30}},   // 21.8 degrees: still the horizontal
        {EditTool::Line, {100, 30}, {60, 13}, {60, -10}},  // 23.0 degrees: the diagonal
        {EditTool::Line, {50, 50}, {30, 10}, {10, 10}},    // leftwards and up
        {EditTool::Rectangle, {10, 10}, {30, 20}, {30, 30}},
        {EditTool::Rectangle, {50, 50}, {40, 20}, {20, 20}},
        {EditTool::Ellipse, {100, 10}, {120, 15}, {120, 30}},
        {EditTool::Ellipse, {100, 10}, {100, 10}, {100, 10}},
        // From the far ends of the coordinates, nothing overflows.
        {EditTool::Line, {INT_MIN, 5}, {INT_MAX, 5}, {INT_MAX, 5}},
        {EditTool::Rectangle, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN + 7}, {INT_MAX - (1 << 26), INT_MAX - (1 << 26)}},
    };
    // The trace names the tool and the release point, so a failure shows which case it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(toolEntry(c.tool).id) + " to " + std::to_string(c.release.x) + "," +
                     std::to_string(c.release.y));
        EditSession session;
        session.setTool(c.tool);
        session.press(c.press, 1, false);
        // The last move lands 3 pixels off the release, toward zero on x. The shape therefore
        // depends on the release point and its shift flag, not on the last drag.
        session.drag({c.release.x > 0 ? c.release.x - 3 : c.release.x + 3, c.release.y}, true);
        session.release(c.release, true);
        Doodle expected;
        // The expected shape is drawn by the table's own function, with a default style and not
        // filled.
        toolEntry(c.tool).draw(expected, c.press, c.end, DrawStyle{}, false);
        EXPECT_EQ(session.doodle(), expected);
    }
    // Shift let go before the release: the shape goes to the pointer.
    EditSession session;
    session.setTool(EditTool::Line);
    session.press({10, 10}, 1, false);
    session.drag({40, 15}, true);
    session.release({40, 15}, false);
    Doodle expected;
    drawLine(expected, {10, 10}, {40, 15}, 1);
    EXPECT_EQ(session.doodle(), expected);
}

TEST(EditSessionEraser, DrawsPaperWithTheLeftButtonAndColoursSwap) {
    //   tool, colours swapped, right button, colour
    const std::tuple<EditTool, bool, bool, std::uint8_t> cases[] = {
        {EditTool::Pencil, false, false, 1}, {EditTool::Pencil, false, true, 0}, {EditTool::Pencil, true, false, 0},
        {EditTool::Eraser, false, false, 0}, {EditTool::Eraser, false, true, 1}, {EditTool::Eraser, true, false, 1},
        {EditTool::Fill, true, true, 1},
    };
    // The pencil gives ink on the left button and paper on the right. The eraser gives the
    // reverse, and SwapColours flips either. The fill, swapped and on the right, gives ink.
    for (const auto& [tool, swapped, right, colour] : cases) {
        EditSession session;
        session.setTool(tool);
        if (swapped) {
            EXPECT_TRUE(session.run(EditCommand::SwapColours));
        }
        EXPECT_EQ(session.colourFor(right), colour) << toolEntry(tool).id << swapped << right;
    }

    // The eraser clears paper from an all-ink doodle with a size-3 brush.
    Doodle ink;
    invertArea(ink, kWholeDoodle);
    EditSession session(ink);
    session.setTool(EditTool::Eraser);
    EXPECT_EQ(session.tool(), EditTool::Eraser);
    ToolOptions options;
    options.brushSize = 3;
    session.setOptions(options);
    // A size-3 brush along y 10 from x 10 to 20 clears x 9 to 21 and y 9 to 11: {9, 9, 13, 3}.
    drag(session, {{10, 10}, {20, 10}}, session.colourFor(false));
    // Shift+press joins the last point, as the pencil's.
    session.press({20, 30}, session.colourFor(false), true);
    // The shift press joins (20, 10) to (20, 30), clearing x 19 to 21 and y 9 to 31: {19, 9, 3,
    // 23}.
    session.release({20, 30}, false);
    Doodle expected = ink;
    clearArea(expected, {9, 9, 13, 3});
    clearArea(expected, {19, 9, 3, 23});
    EXPECT_EQ(session.doodle(), expected);
}

// The brush size stays between kSmallestBrush and kLargestBrush whether changed by keys or by
// options. The fill's footprint is one pixel.
TEST(EditSessionBrush, SizeKeysFootprintAndPatternedStrokesJoin) {
    EditSession session;
    EXPECT_EQ(session.footprint({10, 10}), (DoodleRect{10, 10, 1, 1}));
    // Already at the smallest, BrushSmaller still returns true and the size stays at
    // kSmallestBrush.
    EXPECT_TRUE(session.run(EditCommand::BrushSmaller));
    EXPECT_EQ(session.options().brushSize, kSmallestBrush);
    // Ten steps are more than enough to reach the largest size; every step past it is ignored.
    for (int i = 0; i < 10; ++i) session.run(EditCommand::BrushLarger);
    EXPECT_EQ(session.options().brushSize, kLargestBrush);
    EXPECT_EQ(session.footprint({10, 10}), brushBox({10, 10}, kLargestBrush));
    session.setTool(EditTool::Fill);
    // The fill's footprint ignores the brush size.
    EXPECT_EQ(session.footprint({10, 10}), (DoodleRect{10, 10, 1, 1}));
    ToolOptions options = session.options();
    options.brushSize = 40;
    session.setOptions(options);
    // An option of 40 is brought down to kLargestBrush.
    EXPECT_EQ(session.options().brushSize, kLargestBrush);

    // Two patterned strokes that overlap are the pattern wherever either went.
    options.pattern = *drawPatternNamed("1/4");
    // Two overlapping round strokes with the "1/4" pattern, checked against solid copies of the
    // same strokes.
    options.brushShape = BrushShape::Round;
    session.setOptions(options);
    session.setTool(EditTool::Pencil);
    drag(session, {{10, 10}, {60, 10}});
    drag(session, {{58, 5}, {58, 40}});
    Doodle covered;
    DrawStyle solid;
    solid.brushSize = kLargestBrush;
    solid.brushShape = BrushShape::Round;
    drawLine(covered, {10, 10}, {60, 10}, solid);
    drawLine(covered, {58, 5}, {58, 40}, solid);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            // Where the strokes overlap, the second must not break the pattern the first drew.
            const bool ink = covered.isInk(x, y) && drawPattern(options.pattern).takesColourAt(x, y);
            ASSERT_EQ(session.doodle().isInk(x, y), ink) << x << ',' << y;
        }
    }
}

// Placing the mirror lines takes one pointer gesture. It never changes the doodle or the history,
// and the lines are then used by the next stroke.
TEST(EditSessionSymmetry, ThePointerPlacesTheLinesForOneGesture) {
    EditSession session(testDoodle());
    // With no mirror on there is no line to place.
    EXPECT_FALSE(session.run(EditCommand::PlaceMirror));
    // PlaceMirror returns false while no mirror is on.
    EXPECT_FALSE(session.placingMirror());
    ToolOptions options;
    options.mirrorLeftRight = true;
    session.setOptions(options);
    EXPECT_TRUE(session.run(EditCommand::PlaceMirror));
    EXPECT_TRUE(session.placingMirror());

    // At 4 x, dragged to the middle of pixel 50, released on the edge
    // between pixels 59 and 60: the line lies there, the doodle unchanged.
    session.pressMirror({10, 10, 4}, false);
    // The third value is the zoom, 4. At x 202 the pointer is on doodle pixel 50.5, the middle of
    // pixel 50, so x2 = 2 x 50.5 = 101.
    session.dragMirror({202, 30, 4});
    EXPECT_EQ(session.options().mirrorX2, 101);
    // 240 / 4 = 60 is the edge between pixels 59 and 60, so x2 becomes 120. The release also ends
    // the placing.
    session.releaseMirror({240, 30, 4});
    EXPECT_FALSE(session.placingMirror());
    EXPECT_EQ(session.options().mirrorX2, 120);
    // Only the left-right mirror is on, so y2 stays at its default.
    EXPECT_EQ(session.options().mirrorY2, kDoodleHeight);  // that mirror is off
    EXPECT_EQ(session.doodle(), testDoodle());
    // Placing the lines is no undo step and leaves changed() false.
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.changed());

    // The tool draws again, mirrored about the line: x to 119 - x.
    drag(session, {{10, 5}, {40, 5}});
    // With x2 = 120, x maps to 119 - x: the segment 10 to 40 is mirrored to 109 to 79.
    Doodle expected = testDoodle();
    drawLine(expected, {10, 5}, {40, 5}, 1);
    drawLine(expected, {79, 5}, {109, 5}, 1);
    EXPECT_EQ(session.doodle(), expected);
    // The stroke and its image come off with one undo.
    session.undo();
    EXPECT_EQ(session.doodle(), testDoodle());
    EXPECT_FALSE(session.canUndo());

    // Both lines at once; the right button puts them back in the middle.
    options = session.options();
    options.mirrorTopBottom = true;
    session.setOptions(options);
    // Both mirrors are on now, so one press places both lines.
    session.setPlacingMirror(true);
    session.pressMirror({16, 20, 8}, false);
    session.releaseMirror({16, 20, 8});
    EXPECT_EQ(session.options().mirrorX2, 4);
    // At zoom 8, (16, 20) is pixel (2, 2.5), so x2 = 4 and y2 = 5.
    EXPECT_EQ(session.options().mirrorY2, 5);
    session.setPlacingMirror(true);
    // With the right button, the lines go back to the middle. The drag and the release do not move
    // them from there.
    session.pressMirror({16, 20, 8}, true);
    session.dragMirror({100, 100, 8});
    session.releaseMirror({100, 100, 8});
    EXPECT_EQ(session.options().mirrorX2, kDoodleWidth);
    EXPECT_EQ(session.options().mirrorY2, kDoodleHeight);
    EXPECT_FALSE(session.placingMirror());
    EXPECT_FALSE(session.canUndo());
}

// Placing the lines ends on Escape, on PlaceMirror run again, on a change of tool and on turning
// the mirrors off. None of these changes the doodle.
TEST(EditSessionSymmetry, EscapeAToolOrTheMirrorsOffEndPlacingTheLines) {
    EditSession session(testDoodle());
    ToolOptions options;
    // Only the top-bottom mirror is on, so only y2 moves while placing.
    options.mirrorTopBottom = true;
    session.setOptions(options);
    // Escape first ends the placing, the lines back where they were; the
    // selection waits for the next one.
    session.run(EditCommand::SelectAll);
    // At zoom 2, y 100 is pixel 50, so the press sets y2 to 100.
    session.setPlacingMirror(true);
    session.pressMirror({0, 100, 2}, false);
    EXPECT_EQ(session.options().mirrorY2, 100);
    // Escape ends the placing first and restores y2. The selection waits for a later Escape.
    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.placingMirror());
    EXPECT_EQ(session.options().mirrorY2, kDoodleHeight);
    EXPECT_TRUE(session.selection());
    // With placing ended, a stray release moves nothing.
    session.releaseMirror({0, 20, 2});
    EXPECT_EQ(session.options().mirrorY2, kDoodleHeight);
    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.selection());

    // The key turns the placing off as it turned it on; a tool ends it; so
    // does turning the mirror off.
    EXPECT_TRUE(session.run(EditCommand::PlaceMirror));
    // PlaceMirror turns the placing off as it turned it on.
    EXPECT_TRUE(session.run(EditCommand::PlaceMirror));
    EXPECT_FALSE(session.placingMirror());
    session.setPlacingMirror(true);
    session.setTool(EditTool::Line);
    EXPECT_FALSE(session.placingMirror());
    session.setPlacingMirror(true);
    // Empty options turn the mirrors off, which ends the placing.
    session.setOptions({});
    EXPECT_FALSE(session.placingMirror());
    EXPECT_EQ(session.doodle(), testDoodle());
    EXPECT_FALSE(session.canUndo());
}

// run returns false for the zoom, grid and reference commands and leaves the doodle and the
// history alone.
TEST(EditSessionCommands, TheViewsCommandsAreTheFacesAlone) {
    for (const EditCommand command : {EditCommand::ZoomIn, EditCommand::ZoomOut, EditCommand::ZoomFit,
                                      EditCommand::ToggleGrid, EditCommand::ToggleReference}) {
        EditSession session(testDoodle());
        EXPECT_FALSE(session.run(command));
        EXPECT_EQ(session.doodle(), testDoodle());
        EXPECT_FALSE(session.canUndo());
    }
}

}  // namespace
}  // namespace varnel
