#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "draw/EditSession.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

using testing::testDoodle;

DoodleMask maskOf(std::vector<std::string_view> rows) {
    DoodleMask mask{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const std::string_view row : rows) {
        for (const char c : row) mask.bits.push_back(c == '#' ? 1 : 0);
    }
    return mask;
}

Doodle filledRect(DoodlePoint a, DoodlePoint b, std::uint8_t colour = 1, Doodle doodle = {}) {
    drawRectangle(doodle, a, b, colour, true);
    return doodle;
}

// A drag as the pointer gives it: press, the moves, release.
void drag(EditSession& session, std::vector<DoodlePoint> points, std::uint8_t colour = 1, bool shiftAtEnd = false) {
    session.press(points.front(), colour, false);
    for (std::size_t i = 1; i < points.size(); ++i) session.drag(points[i]);
    session.release(points.back(), shiftAtEnd);
}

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
             drawLine(d, {3, 3}, {3, 3}, 1);
             drawLine(d, {3, 3}, {40, 10}, 1);
             drawLine(d, {40, 10}, {41, 60}, 1);
         }},
        // A shape follows the pointer: what it showed on the way is gone.
        {"line", EditTool::Line, {{5, 60}, {180, 2}, {150, 3}}, false, {},
         [](Doodle& d) { drawLine(d, {5, 60}, {150, 3}, 1); }},
        {"rectangle", EditTool::Rectangle, {{30, 40}, {100, 60}, {4, 8}}, false, {},
         [](Doodle& d) { drawRectangle(d, {30, 40}, {4, 8}, 1, false); }},
        {"rectangle with shift", EditTool::Rectangle, {{30, 40}, {4, 8}}, true, {},
         [](Doodle& d) { drawRectangle(d, {30, 40}, {4, 8}, 1, true); }},
        {"ellipse filled by option", EditTool::Ellipse, {{20, 5}, {190, 63}, {90, 50}}, false, {true},
         [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 50}, 1, true); }},
        {"ellipse", EditTool::Ellipse, {{20, 5}, {90, 50}}, false, {},
         [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 50}, 1, false); }},
        {"fill", EditTool::Fill, {{7, 7}}, false, {}, [](Doodle& d) { fillRegion(d, {7, 7}, 1); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSession session(testDoodle());
        session.setTool(c.tool);
        session.setOptions(c.options);
        drag(session, c.points, 1, c.shift);
        Doodle expected = testDoodle();
        c.expected(expected);
        EXPECT_EQ(session.doodle(), expected);
        EXPECT_TRUE(session.canUndo());
        session.undo();
        EXPECT_EQ(session.doodle(), testDoodle());
    }
}

TEST(EditSessionTest, KeepsExactlyTheUndoDepth) {
    EditSession session;
    std::vector<Doodle> seen{session.doodle()};
    for (std::size_t i = 0; i < EditSession::kUndoSteps + 5; ++i) {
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
    EXPECT_EQ(session.doodle(), seen[seen.size() - 1 - EditSession::kUndoSteps]);
    for (std::size_t i = 0; i < EditSession::kUndoSteps; ++i) session.redo();
    EXPECT_EQ(session.doodle(), seen.back());
    EXPECT_FALSE(session.canRedo());
}

TEST(EditSessionTest, SelectionMovesCutsPastesAndDeletes) {
    const Doodle start = filledRect({10, 10}, {19, 19});
    EditSession session(start);
    session.setTool(EditTool::Select);
    drag(session, {{8, 8}, {21, 21}});
    ASSERT_EQ(session.selection(), (DoodleRect{8, 8, 14, 14}));
    EXPECT_FALSE(session.canUndo());  // selecting changes no pixel

    drag(session, {{12, 12}, {30, 20}, {42, 32}});  // moves the pixels by (30, 20)
    EXPECT_EQ(session.doodle(), filledRect({40, 30}, {49, 39}));
    EXPECT_TRUE(session.selectionLifted());
    EXPECT_TRUE(session.run(EditCommand::MoveRight));
    EXPECT_EQ(session.doodle(), filledRect({41, 30}, {50, 39}));

    const DoodleMask copied = session.copied();
    EXPECT_EQ(copied, copyArea(filledRect({2, 2}, {11, 11}), {0, 0, 14, 14}));
    EXPECT_TRUE(session.run(EditCommand::Cut));
    EXPECT_EQ(session.doodle(), Doodle{});
    session.paste(copied);  // where the selection was
    EXPECT_EQ(session.selection(), (DoodleRect{39, 28, 14, 14}));
    EXPECT_EQ(session.doodle(), filledRect({41, 30}, {50, 39}));
    drag(session, {{40, 30}, {1, 2}});
    EXPECT_EQ(session.doodle(), filledRect({2, 2}, {11, 11}));
    EXPECT_TRUE(session.run(EditCommand::Delete));
    EXPECT_EQ(session.doodle(), Doodle{});

    // Each was one step back.
    const std::vector<Doodle> back{filledRect({2, 2}, {11, 11}),   filledRect({41, 30}, {50, 39}), Doodle{},
                                   filledRect({41, 30}, {50, 39}), filledRect({40, 30}, {49, 39}), start};
    for (const Doodle& expected : back) {
        session.undo();
        EXPECT_EQ(session.doodle(), expected);
    }
    EXPECT_FALSE(session.canUndo());

    // A click beside the selection puts it down; Delete then has nothing.
    drag(session, {{150, 60}});
    EXPECT_FALSE(session.selection());
    EXPECT_FALSE(session.run(EditCommand::Delete));
    EXPECT_EQ(session.copied(), copyArea(start, kWholeDoodle));
}

TEST(EditSessionTest, PasteChoosesTheSelectToolAndCommandsWorkOnTheLiftedPixels) {
    EditSession session;
    session.setTool(EditTool::Text);
    session.press({5, 5}, 1, false);
    ASSERT_TRUE(session.pendingText());
    session.paste(maskOf({"##.", "..#"}));
    EXPECT_EQ(session.tool(), EditTool::Select);
    EXPECT_FALSE(session.pendingText());
    EXPECT_EQ(session.selection(), (DoodleRect{0, 0, 3, 2}));
    session.run(EditCommand::FlipHorizontal);
    session.run(EditCommand::Invert);
    Doodle expected;
    drawMask(expected, maskOf({"#..", ".##"}), {0, 0}, 1);
    EXPECT_EQ(session.doodle(), expected);
    // The whole doodle is no larger than itself: a larger picture is cut.
    session.paste(DoodleMask{300, 100, std::vector<std::uint8_t>(300 * 100, 1)});
    EXPECT_EQ(session.selection(), (DoodleRect{0, 0, kDoodleWidth, kDoodleHeight}));
}

TEST(EditSessionTest, TextIsLiftedUntilPlacedAndMovesMeanwhile) {
    const DoodleMask name = maskOf({"#.#", "###", "#.#"});
    EditSession session(testDoodle());
    session.setTool(EditTool::Text);
    session.press({20, 10}, 1, false);
    EXPECT_FALSE(session.dragging());
    session.setTextMask(name);
    EXPECT_EQ(session.doodle(), testDoodle());  // not drawn yet
    EXPECT_EQ(session.pendingTextBox(), (DoodleRect{20, 10, 3, 3}));

    // Dragged by a pixel of it, nudged by the arrows, placed by Return.
    session.press({21, 11}, 1, false);
    EXPECT_TRUE(session.dragging());
    session.drag({40, 30});
    session.release({51, 41}, false);
    EXPECT_TRUE(session.run(EditCommand::MoveLeft));
    EXPECT_TRUE(session.run(EditCommand::MoveUp));
    EXPECT_EQ(session.pendingText()->at, (DoodlePoint{49, 39}));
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
    // with the text kept; Escape drops it, as leaving the tool does.
    session.press({0, 0}, 0, false);
    session.setTextMask(name);
    session.press({100, 50}, 0, false);
    EXPECT_EQ(session.pendingText(), (PendingText{name, {100, 50}, 0}));
    EXPECT_TRUE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.pendingText());
    EXPECT_FALSE(session.run(EditCommand::Escape));
    EXPECT_FALSE(session.run(EditCommand::Place));
    session.press({49, 39}, 0, false);
    session.setTextMask(name);
    session.setTool(EditTool::Pencil);
    EXPECT_FALSE(session.pendingText());
    EXPECT_EQ(session.doodle(), expected);
}

TEST(EditSessionTest, EscapeDuringADragPutsTheDoodleBack) {
    for (const EditTool tool : {EditTool::Pencil, EditTool::Line, EditTool::Select}) {
        EditSession session(testDoodle());
        if (tool == EditTool::Select) {
            session.setTool(tool);
            drag(session, {{0, 0}, {40, 40}});
        }
        session.setTool(tool);
        session.press({1, 1}, 1, false);
        session.drag({100, 60});
        EXPECT_TRUE(session.run(EditCommand::Escape));
        session.release({100, 60}, false);
        EXPECT_EQ(session.doodle(), testDoodle());
        EXPECT_FALSE(session.canUndo());
    }
}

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

TEST(EditSessionTest, EveryToolAndCommandHasKeysOfItsOwn) {
    std::set<std::string> keys;
    std::set<std::string> ids;
    for (const EditToolEntry& tool : kEditTools) {
        EXPECT_TRUE(keys.insert(std::string(1, tool.key)).second) << tool.id;
        EXPECT_TRUE(ids.insert(tool.id).second) << tool.id;
        EXPECT_EQ(&toolEntry(tool.tool), &tool);
        const bool draws = tool.stroke == ToolStroke::Freehand || tool.stroke == ToolStroke::Shape;
        EXPECT_EQ(tool.draw != nullptr, draws) << tool.id;
    }
    for (const EditCommandEntry& command : kEditCommands) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        std::string_view rest = command.keys;
        while (!rest.empty()) {
            const std::size_t end = rest.find("; ");
            const std::string key(rest.substr(0, end));
            EXPECT_TRUE(keys.insert(key).second) << key;
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        }
    }
}

}  // namespace
}  // namespace varnel
