/*
 * Drives the doodle editor dialog with synthetic mouse, wheel and key events, the way a user
 * would, and checks the result against pixel rules written out independently here: referenceLine,
 * referenceRectangle and helpers such as inverted and placedMirrorsDiagonal. EditorUnderTest opens
 * an editor per test and activates it. It routes prompts to scripted answers and swaps the discard
 * question for a counter, so no real modal box blocks the run. Its `shows` checks both the canvas
 * raster and the dialog's result doodle. init clears the clipboard and user settings before every
 * slot, so copied pixels and remembered text styles never leak between tests. The last tests drive
 * the main window through WindowUnderTest to check how it opens the editor and undoes an accepted
 * edit.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <set>
#include <utility>

#include "DoodleCanvas.hpp"
#include "DoodleEditor.hpp"
#include "DoodleText.hpp"
#include "TextFontBox.hpp"
#include "WindowUnderTest.hpp"
#include "draw/DoodleDrawing.hpp"
#include "ScriptedPrompts.hpp"
#include "QtPath.hpp"
#include "TemporarySettings.hpp"
#include "UserSettings.hpp"
#include "draw/DrawPattern.hpp"
#include "draw/EditorView.hpp"
#include "draw/PixelFont.hpp"
#include "support/SyntheticSave.hpp"

using namespace varnel;
using varnel::testing::testDoodle;

namespace {

// The pixel rules written out again here, plainly, so that the editor is
// checked against them rather than against the code it runs.
void referenceLine(Doodle& doodle, DoodlePoint from, DoodlePoint to, std::uint8_t colour) {
    // dx and dy are signed so the line can run in any direction; from and to may lie outside the
    // doodle.
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // n is the Chebyshev length, the number of steps along the longer axis. For example (10,10) to
    // (40,17) gives dx 30, dy 7, n 30, and so 31 pixels.
    const int n = std::max(std::abs(dx), std::abs(dy));
    // floor(i * d / n + 1/2) == floor((2 * i * d + n) / (2 * n))
    const auto step = [n](int i, int d) {
        // Doubling both sides turns the half-pixel rounding into whole numbers. For i 1, d 7, n 30
        // the numerator is 44 and the denominator 60, giving 0, so the second pixel keeps y.
        const int numerator = 2 * i * d + n;
        const int denominator = 2 * n;
        // C++ division truncates toward zero, so a negative numerator is floored by hand. For i 3,
        // d -1, n 4 the numerator is -2 and the result is -((2 + 7) / 8) = -1, which is
        // floor(-0.25).
        return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
    };
    // i runs to n inclusive, so both ends are drawn. When n is 0 the step function would divide by
    // zero, so the single pixel is taken straight from `from`.
    for (int i = 0; i <= n; ++i) {
        const int x = n == 0 ? from.x : from.x + step(i, dx);
        const int y = n == 0 ? from.y : from.y + step(i, dy);
        // Points off the doodle are skipped, not clamped, so a move to (-20, 30) leaves the edge
        // instead of piling ink onto column 0.
        if (x >= 0 && x < kDoodleWidth && y >= 0 && y < kDoodleHeight) doodle.at(x, y) = colour;
    }
}

// Corners may come in either order and both are inclusive. Unlike referenceLine, nothing is
// clipped here, so callers keep both corners on the doodle.
void referenceRectangle(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled) {
    // After sorting, left <= right and top <= bottom, so the loops below run at least once.
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            // Without `filled`, only pixels on one of the four edges are written, giving an
            // outline one pixel wide.
            const bool border = x == left || x == right || y == top || y == bottom;
            if (filled || border) doodle.at(x, y) = colour;
        }
    }
}

// Taken by value, so the caller's doodle is left as it was. Any non-zero pixel becomes 0 and 0
// becomes 1.
Doodle inverted(Doodle doodle) {
    for (auto& pixel : doodle.pixels) pixel = pixel == 0 ? 1 : 0;
    return doodle;
}

// Every pixel is ink. This is what a fill gives when it escapes through a gap and covers all the
// paper around a border.
Doodle allInk() {
    Doodle doodle;
    doodle.pixels.fill(1);
    return doodle;
}

// The editor as the user has it in front of them: shown, active, the mouse
// and the keys working on it as on the real window.
struct EditorUnderTest {
    // Holds the answers the file pickers and message prompts receive, and records what they were
    // asked, such as the filters and the messages.
    testing::ScriptedPrompts prompts;
    DoodleEditor editor;
    // Counts how many times the editor asked whether to discard, so a test can check that leaving
    // did or did not ask.
    int questions = 0;
    bool discard = false;  // the answer to "放弃对涂鸦的修改？"

    // On a screen whose available area is given, or on the test's screen.
    explicit EditorUnderTest(const Doodle& doodle = Doodle{}, QWidget* owner = nullptr,
                             std::optional<QRect> screenArea = std::nullopt)
        : editor(doodle, owner) {
        // Sends the editor's file and message prompts to the scripted ones, so no real dialog
        // blocks the test.
        editor.setPrompts(&prompts);
        // The real question is replaced: each ask adds one to `questions` and answers with
        // `discard`. Tests flip `discard` between two closes to see both outcomes.
        editor.setDiscardQuestion([this](QWidget*) {
            ++questions;
            return discard;
        });
        // Without an area, the editor keeps whatever size it chose itself for the test's own
        // screen.
        if (screenArea) editor.fitToScreenArea(*screenArea);
        editor.show();
        // Shortcuts reach only the active window, which on offscreen a new
        // window does not always become by itself while another closes.
        QApplication::setActiveWindow(&editor);
        // Only a warning, not a failure, so the test carries on and its later checks show what the
        // missing activation broke.
        if (!QTest::qWaitForWindowActive(&editor) || QApplication::activeWindow() != &editor) {
            qWarning("the editor did not become active");
        }
    }
    DoodleCanvas& canvas() { return *editor.canvas(); }
    // The middle of a doodle pixel's square on the canvas.
    QPoint at(DoodlePoint p) {
        // Aims at the middle of a pixel's square so that rounding inside the canvas cannot land on
        // a neighbour. At zoom 6, pixel (10, 3) maps to (63, 21).
        const int zoom = canvas().zoom();
        return {p.x * zoom + zoom / 2, p.y * zoom + zoom / 2};
    }
    // Press, move and release are kept separate so a test can make several moves within one
    // stroke, as a fast pencil stroke does.
    void press(DoodlePoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(&canvas(), button, keys, at(p));
    }
    // The move carries no buttons, so between press and release it is a drag only if the canvas
    // itself tracks the held button.
    void move(DoodlePoint p) { QTest::mouseMove(&canvas(), at(p)); }
    void release(DoodlePoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseRelease(&canvas(), button, keys, at(p));
    }
    // Makes one move only. Modifiers are applied at the release alone, which is where Shift's
    // constraint on a shape is checked.
    void Drag(DoodlePoint from, DoodlePoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers releaseKeys = {}) {
        // The press uses no modifiers, so `releaseKeys` affects only how the gesture ends.
        press(from, button);
        move(to);
        release(to, button, releaseKeys);
    }
    // A press and a release at the same point, with no move in between.
    void click(DoodlePoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(&canvas(), button, keys, at(p));
    }
    // A key as the user presses it, to whatever has the focus.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers keys = {}) {
        // The text line edit takes keys while it has focus, so keys go to whatever is focused. The
        // editor is used only when nothing is.
        QWidget* focused = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &editor;
        QTest::keyClick(focused, key, keys);
    }
    // The tests pick tools with single letter keys such as P, L, R, O, F, S and T, sent like any
    // other key.
    void tool(Qt::Key key) { pressKey(key); }
    template <typename T>
    T* child(const QString& name) {
        // Looks the widget or action up by object name among all of the editor's descendants.
        T* found = editor.findChild<T*>(name);
        // The warning names the missing object before the caller goes on to use the result.
        if (found == nullptr) qWarning("no %s in the editor", qPrintable(name));
        return found;
    }
    // A button of the options row, as the user clicks it.
    void clickOption(const QString& name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // The scroll area whose viewport holds the canvas; it is found by its object name.
    QScrollArea& view() { return *child<QScrollArea>(QStringLiteral("view")); }
    // The doodle pixel under a point of the view.
    DoodlePoint pixelUnder(QPoint inView) { return canvas().pixelAt(inView - canvas().pos()); }
    // The wheel turned by notches over a point of the canvas.
    void wheel(QPoint onCanvas, int notches, Qt::KeyboardModifiers keys) {
        // 120 is Qt's angle delta for one wheel notch. A positive value turns away from the user,
        // which with Ctrl zooms in, as the zoom tests expect. The pixel delta is left empty.
        QWheelEvent turn(onCanvas, canvas().mapToGlobal(QPointF(onCanvas)), QPoint(), QPoint(0, 120 * notches),
                         Qt::NoButton, keys, Qt::NoScrollPhase, false);
        // Sent straight to the canvas, so the event does not depend on where the real pointer is.
        QApplication::sendEvent(&canvas(), &turn);
    }
    // The window's result, and its canvas and real-size view show the doodle.
    bool shows(const Doodle& doodle) {
        // The raster holds one image pixel per doodle pixel: black for ink, white for paper. It is
        // checked pixel by pixel before the result doodle.
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                const QRgb colour = doodle.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                // Stops at the first pixel that differs; COMPARE_DOODLE is the one that lists
                // where.
                if (canvas().raster().pixel(x, y) != colour) return false;
            }
        }
        // Both the raster and the result must agree, so a preview left on screen or a doodle not
        // updated both fail.
        return editor.doodle() == doodle;
    }
};

// A line from (120, 10) to (150, 40) with the mirrors' lines placed through
// the middle of pixel 100 across and on the top edge of row 20: the page's
// editor draws the same from the same gestures.
Doodle placedMirrorsDiagonal() {
    // Builds the 31-pixel line together with its three mirror copies.
    Doodle doodle;
    for (int i = 0; i <= 30; ++i) {
        // Mirroring through the middle of pixel 100 maps x to 200 - x. For i 0, x 120 gives 80.
        for (const int x : {120 + i, 200 - (120 + i)}) {
            // Mirroring on the top edge of row 20 maps y to 39 - y. For i 30, y 40 gives -1.
            for (const int y : {10 + i, 39 - (10 + i)}) {
                // The y -1 case above falls off the top and is skipped. The x copies stay between
                // 50 and 150, so they need no check.
                if (y >= 0) doodle.at(x, y) = 1;
            }
        }
    }
    return doodle;
}

// Typed as the user types: keys, then what an input method commits.
void type(QWidget* widget, const QString& keys, const QString& composed) {
    // Plain keys first, then a commit event, because text composed by an input method arrives as a
    // commit string and not as key presses.
    QTest::keyClicks(widget, keys);
    QInputMethodEvent commit;
    commit.setCommitString(composed);
    QApplication::sendEvent(widget, &commit);
}

// Where a doodle differs from another, for failure messages.
QByteArray differences(const Doodle& actual, const Doodle& expected) {
    // At most eight differing pixels are listed, in column order, so a failure message stays
    // short.
    QByteArray text;
    int shown = 0;
    for (int x = 0; x < kDoodleWidth && shown < 8; ++x) {
        for (int y = 0; y < kDoodleHeight && shown < 8; ++y) {
            if (actual.isInk(x, y) != expected.isInk(x, y)) {
                text += QByteArray("(") + QByteArray::number(x) + "," + QByteArray::number(y) + ") ";
                ++shown;
            }
        }
    }
    return text;
}

// Each argument is evaluated once into a local, so an expression like e.editor.doodle() is called
// a single time. do/while(false) makes the macro one statement. On failure, QVERIFY2 returns from
// the test slot.
#define COMPARE_DOODLE(actual, expected)                                                                 \
    do {                                                                                                 \
        const Doodle actualDoodle = (actual);                                                            \
        const Doodle expectedDoodle = (expected);                                                        \
        QVERIFY2(actualDoodle == expectedDoodle, differences(actualDoodle, expectedDoodle).constData()); \
    } while (false)

}  // namespace

// Qt Test runs each private slot as a test, calling init before each one. The TemporarySettings
// member keeps the editor's remembered settings apart from the user's own for the whole run.
class DoodleEditorTest : public QObject {
    Q_OBJECT

    // The text's remembered style, the pickers' folders.
    testing::TemporarySettings m_settings;

private slots:
    // Runs before every slot. It clears the clipboard, so a paste sees only what the test itself
    // put there.
    void init() {
        QGuiApplication::clipboard()->clear();
        // Forgets remembered text styles and picker folders, so a test's choices never become the
        // next test's defaults.
        userSettings()->clear();
    }

    // Checks the pencil against referenceLine for every pair of consecutive moves, including moves
    // off the doodle and back.
    void pencilJoinsTheMouseMovesByTheLineRule() {
        EditorUnderTest e;
        // Moves far apart, as a fast stroke gives them, in every direction.
        const std::vector<DoodlePoint> stroke{{10, 10}, {40, 17}, {41, 50}, {3, 60}, {3, 59}, {-20, 30}, {12, 2}};
        e.press(stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) e.move(stroke[i]);
        e.release(stroke.back());
        Doodle expected;
        // A zero-length line: the press alone puts down the first pixel.
        referenceLine(expected, stroke.front(), stroke.front(), 1);
        // Each move is joined to the one before it, so gaps between far-apart moves are filled by
        // the same rule.
        for (std::size_t i = 1; i < stroke.size(); ++i) referenceLine(expected, stroke[i - 1], stroke[i], 1);
        QVERIFY(e.shows(expected));

        // Shift+click joins the last point drawn; the right button draws paper.
        e.click({100, 40}, Qt::LeftButton, Qt::ShiftModifier);
        // Shift+click starts from (12, 2), the last point of the stroke above, not from the press.
        referenceLine(expected, {12, 2}, {100, 40}, 1);
        QVERIFY(e.shows(expected));
        // The right button draws colour 0, paper, over the ink of the stroke.
        e.press({11, 11}, Qt::RightButton);
        e.move({60, 11});
        e.release({60, 11}, Qt::RightButton);
        referenceLine(expected, {11, 11}, {60, 11}, 0);
        QVERIFY(e.shows(expected));
    }

    // Each case gives the tool's key, the drag, whether Fill is on, the modifier at release, and
    // the pixels expected.
    void shapesFollowTheDragAreFilledByTheOptionAndKeptSquareByShift() {
        struct Case {
            Qt::Key tool;
            DoodlePoint from, to;
            bool filled;
            Qt::KeyboardModifiers release;
            std::function<void(Doodle&)> draw;
        };
        // clang-format off
        const Case cases[] = {
            {Qt::Key_L, {5, 60}, {150, 3}, false, Qt::NoModifier, [](Doodle& d) { referenceLine(d, {5, 60}, {150, 3}, 1); }},
            {Qt::Key_L, {180, 7}, {-30, 70}, false, Qt::NoModifier, [](Doodle& d) { referenceLine(d, {180, 7}, {-30, 70}, 1); }},
            {Qt::Key_L, {10, 10}, {60, 14}, false, Qt::ShiftModifier,
             [](Doodle& d) { referenceLine(d, {10, 10}, {60, 10}, 1); }},
            {Qt::Key_R, {30, 40}, {4, 8}, false, {},
             [](Doodle& d) { referenceRectangle(d, {30, 40}, {4, 8}, 1, false); }},
            {Qt::Key_R, {30, 40}, {4, 8}, true, Qt::NoModifier,
             [](Doodle& d) { referenceRectangle(d, {30, 40}, {4, 8}, 1, true); }},
            {Qt::Key_R, {30, 40}, {50, 30}, false, Qt::ShiftModifier,
             [](Doodle& d) { referenceRectangle(d, {30, 40}, {50, 20}, 1, false); }},
            {Qt::Key_O, {20, 5}, {90, 50}, false, Qt::NoModifier, [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 50}, 1, false); }},
            {Qt::Key_O, {20, 5}, {90, 50}, true, Qt::NoModifier, [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 50}, 1, true); }},
            {Qt::Key_O, {20, 5}, {90, 50}, true, Qt::ShiftModifier,
             [](Doodle& d) { drawEllipse(d, {20, 5}, {90, 75}, 1, true); }},
        };
        // clang-format on
        for (const Case& c : cases) {
            // A fresh editor per case, so the Fill option set by one case never carries into the
            // next.
            EditorUnderTest e;
            e.tool(c.tool);
            // Fill is a toggle, so it is clicked once, only for the filled cases.
            if (c.filled) e.clickOption(QStringLiteral("filled"));
            e.press(c.from);
            // The shape follows the mouse: what it showed on the way is gone.
            e.move({c.to.x + 17, c.to.y - 9});
            e.move({c.from.x + 1, c.from.y + 1});
            e.move(c.to);
            // Shift at release constrains the shape. A line from (10,10) to (60,14) snaps flat to
            // (60,10). A square from (30,40) toward (50,30) keeps the larger side, 20, and the
            // upward direction, ending at (50,20).
            e.release(c.to, Qt::LeftButton, c.release);
            Doodle expected;
            c.draw(expected);
            // The pixel list from COMPARE_DOODLE comes first; shows then also checks the canvas.
            COMPARE_DOODLE(e.editor.doodle(), expected);
            QVERIFY(e.shows(expected));
        }
    }

    // A fill spreads over the connected region of one colour only, stopping at the border.
    void fillTakesTheClickedRegionOnly() {
        EditorUnderTest e;
        e.tool(Qt::Key_R);
        e.Drag({10, 10}, {40, 30});
        e.tool(Qt::Key_F);
        // (20, 20) is inside the rectangle drawn from (10,10) to (40,30), so the fill leaves the
        // paper outside untouched.
        e.click({20, 20});  // inside the closed border
        Doodle expected;
        referenceRectangle(expected, {10, 10}, {40, 30}, 1, true);
        QVERIFY(e.shows(expected));

        // A gap in the border lets the fill out: everything but the border's
        // ink, which the right button's paper then fills over.
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        e.tool(Qt::Key_P);
        // The right button paints one paper pixel on the outline's right edge at x 40, opening a
        // gap between inside and outside.
        e.click({40, 20}, Qt::RightButton);
        e.tool(Qt::Key_F);
        // Through the gap the fill reaches every paper pixel, so with the outline's ink the whole
        // doodle is ink.
        e.click({20, 20});
        QVERIFY(e.shows(allInk()));
        // A right-button fill on ink replaces the one connected ink region, which is now
        // everything, with paper.
        e.click({0, 0}, Qt::RightButton);
        QVERIFY(e.shows(Doodle{}));
    }

    // Covers moving a selection with the mouse, nudging it with the arrow keys, deleting it, and
    // shifting the whole doodle.
    void selectionMovesLeavingPaperAndArrowsNudgeIt() {
        Doodle start;
        referenceRectangle(start, {10, 10}, {19, 19}, 1, true);
        EditorUnderTest e(start);
        e.tool(Qt::Key_S);
        e.Drag({8, 8}, {21, 21});
        // The selection includes both corners, so the drag from 8 to 21 gives a width and height
        // of 14.
        QCOMPARE(e.editor.session().selection(), (DoodleRect{8, 8, 14, 14}));
        // The square 10..19 moves to 40..49 and 30..39. The Right and Down keys then move it one
        // more pixel each, to 41..50 and 31..40.
        e.Drag({12, 12}, {42, 32});  // inside: moves the pixels by (30, 20)
        e.pressKey(Qt::Key_Right);
        e.pressKey(Qt::Key_Down);
        Doodle expected;
        referenceRectangle(expected, {41, 31}, {50, 40}, 1, true);
        QVERIFY(e.shows(expected));

        // Delete makes it paper; arrows with no selection shift the whole
        // doodle, round the edges.
        e.pressKey(Qt::Key_Delete);
        QVERIFY(e.shows(Doodle{}));
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        // With the select tool, a click outside the selection puts it down and leaves nothing
        // selected.
        e.click({150, 60});  // a click beside it drops the selection
        QVERIFY(!e.editor.session().selection());
        // With nothing selected, the arrows shift the whole doodle: 45 pixels left and 40 up.
        for (int i = 0; i < 45; ++i) e.pressKey(Qt::Key_Left);
        for (int i = 0; i < 40; ++i) e.pressKey(Qt::Key_Up);
        Doodle wrapped;
        for (int x = 41; x <= 50; ++x) {
            // Adding the size before taking the remainder keeps the result non-negative. Column 41
            // moves to kDoodleWidth - 4, round the left edge.
            for (int y = 31; y <= 40; ++y)
                wrapped.at((x - 45 + kDoodleWidth) % kDoodleWidth, (y - 40 + kDoodleHeight) % kDoodleHeight) = 1;
        }
        QVERIFY(e.shows(wrapped));
    }

    // Copy, paste and cut inside the editor, then a paste of an image placed on the clipboard as
    // another program would.
    void copyCutAndPasteInsideTheEditorAndFromOtherPrograms() {
        Doodle start;
        referenceRectangle(start, {0, 0}, {5, 3}, 1, false);
        EditorUnderTest e(start);
        e.tool(Qt::Key_S);
        // Selects the outline drawn from (0,0) to (5,3), which is 6 by 4 pixels.
        e.Drag({0, 0}, {5, 3});
        e.pressKey(Qt::Key_C, Qt::ControlModifier);
        // With the select tool, this click drops the selection, so the paste below has no
        // selection to land on.
        e.click({100, 50});  // nothing selected
        e.pressKey(Qt::Key_V, Qt::ControlModifier);
        // Pasted where a selection would start, and dragged from there.
        QCOMPARE(e.editor.session().selection(), (DoodleRect{0, 0, 6, 4}));
        // The press at (1,1) is inside the pasted selection, so the drag moves it by (100, 40)
        // onto 100..105 and 40..43. Since this was a copy, the original stays.
        e.Drag({1, 1}, {101, 41});
        Doodle expected = start;
        referenceRectangle(expected, {100, 40}, {105, 43}, 1, false);
        QVERIFY(e.shows(expected));

        // Cut leaves paper where the moved copy was, which here is the whole area 100..105 by
        // 40..43.
        e.pressKey(Qt::Key_X, Qt::ControlModifier);  // cut: paper left
        referenceRectangle(expected, {100, 40}, {105, 43}, 0, true);
        QVERIFY(e.shows(expected));

        // Another program's picture: its dark pixels are ink, whatever their colour.
        QImage picture(3, 2, QImage::Format_ARGB32);
        // Light pixels everywhere else, which become paper.
        picture.fill(qRgb(250, 240, 200));
        picture.setPixel(0, 0, qRgb(20, 40, 120));
        picture.setPixel(2, 1, qRgb(128, 100, 90));
        picture.setPixel(1, 1, qRgba(0, 0, 0, 0));  // transparent: paper
        QGuiApplication::clipboard()->setImage(picture);
        e.click({150, 60});
        e.pressKey(Qt::Key_V, Qt::ControlModifier);
        // The picture was pasted at (0,0); the drag moves it by (70, 20), so its pixel (0,0) lands
        // on (70,20) and (2,1) on (72,21).
        e.Drag({0, 0}, {70, 20});
        // Clicking outside puts the pasted pixels down.
        e.click({150, 60});  // put down
        expected.at(70, 20) = 1;
        expected.at(72, 21) = 1;
        QVERIFY(e.shows(expected));
    }

    void operationsWorkOnTheSelectionOrTheWholeDoodle() {
        const Doodle start = testDoodle();
        EditorUnderTest e(start);
        e.pressKey(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(e.shows(inverted(start)));
        // A second inversion restores the start before the flips are checked.
        e.pressKey(Qt::Key_I, Qt::ControlModifier);
        e.pressKey(Qt::Key_H);
        Doodle mirrored;
        // A left-to-right flip sends column x to kDoodleWidth - 1 - x.
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) mirrored.at(x, y) = start.at(kDoodleWidth - 1 - x, y) != 0 ? 1 : 0;
        }
        QVERIFY(e.shows(mirrored));
        // Each flip undoes itself, so H, V, V returns the starting doodle.
        e.pressKey(Qt::Key_H);
        e.pressKey(Qt::Key_V);
        e.pressKey(Qt::Key_V);
        QVERIFY(e.shows(start));

        // With a selection: only its pixels.
        e.tool(Qt::Key_S);
        // Selects columns 10..29 and rows 5..14.
        e.Drag({10, 5}, {29, 14});
        e.pressKey(Qt::Key_I, Qt::ControlModifier);
        e.pressKey(Qt::Key_V);
        Doodle expected = start;
        // Inside the selection the flip sends row y to 5 + 14 - y, and the earlier inversion turns
        // ink into paper.
        for (int x = 10; x <= 29; ++x) {
            for (int y = 5; y <= 14; ++y) expected.at(x, y) = start.isInk(x, 5 + 14 - y) ? 0 : 1;
        }
        QVERIFY(e.shows(expected));
        // The clear action is triggered directly rather than by a key. It makes the selection's
        // pixels paper and leaves the rest as it was.
        e.editor.findChild<QAction*>(QStringLiteral("clear"))->trigger();
        for (int x = 10; x <= 29; ++x) {
            for (int y = 5; y <= 14; ++y) expected.at(x, y) = 0;
        }
        QVERIFY(e.shows(expected));
    }

    // One undo step per stroke, whatever the tool.
    void undoAndRedoGoOneStepPerStrokeAcrossTools() {
        EditorUnderTest e;
        // Records the doodle after each step, starting with the blank one, so each undo can be
        // compared with the state before it.
        std::vector<Doodle> seen{e.editor.doodle()};
        const auto stepDone = [&] { seen.push_back(e.editor.doodle()); };
        e.press({1, 1});
        e.move({30, 9});
        e.move({60, 2});
        e.release({60, 2});
        stepDone();
        e.tool(Qt::Key_R);
        e.Drag({5, 20}, {40, 50}, Qt::LeftButton, Qt::ShiftModifier);
        stepDone();
        e.tool(Qt::Key_F);
        e.click({100, 30});
        stepDone();
        e.pressKey(Qt::Key_I, Qt::ControlModifier);
        stepDone();
        e.tool(Qt::Key_S);
        // Making a selection changes no pixels. Only the move that follows adds a step, so both
        // drags are recorded as one.
        e.Drag({0, 0}, {20, 20});
        e.Drag({5, 5}, {50, 25});
        stepDone();
        // Walks back one recorded state per Ctrl+Z until the blank start.
        for (std::size_t i = seen.size() - 1; i > 0; --i) {
            e.pressKey(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(e.shows(seen[i - 1]));
        }
        // An undo past the first state leaves the blank doodle as it is.
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);  // nothing more
        QVERIFY(e.shows(seen.front()));
        for (std::size_t i = 1; i < seen.size(); ++i) {
            // Odd steps use Ctrl+Shift+Z and even steps Ctrl+Y, so both redo keys are checked
            // against the recorded states.
            e.pressKey(i % 2 == 0 ? Qt::Key_Y : Qt::Key_Z,
                       i % 2 == 0 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(e.shows(seen[i]));
        }
        // A new stroke after an undo forgets what could be redone.
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        e.tool(Qt::Key_P);
        e.click({190, 62});
        const Doodle last = e.editor.doodle();
        // Redo now has nothing to bring back, so the doodle stays at the last click.
        e.pressKey(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(e.shows(last));
    }

    // 150 single-pixel clicks, each its own step, all undone back to blank.
    void keepsAtLeastAHundredSteps() {
        EditorUnderTest e;
        // Row i % kDoodleHeight keeps every click on the doodle.
        for (int i = 0; i < 150; ++i) e.click({i, i % kDoodleHeight});
        for (int i = 0; i < 150; ++i) e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(e.shows(Doodle{}));
    }

    // 205 clicks but only the last 200 can be undone: 205 - 200 = 5 steps remain.
    void keepsTheSessionsUndoDepth() {
        EditorUnderTest e;
        // The first five clicks are on row 0, at columns 0 to 4, and those are the pixels that
        // stay.
        for (int i = 0; i < 205; ++i) e.click({i % kDoodleWidth, i / kDoodleWidth});
        for (int i = 0; i < 205; ++i) e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        Doodle expected;
        for (int i = 0; i < 5; ++i) expected.at(i, 0) = 1;  // beyond the steps kept
        QVERIFY(e.shows(expected));
    }

    // The gestures the page's test makes, with the same doodle.
    void selectionAndTextAsOnThePage() {
        // A filled square from (10,10) to (19,19), selected and moved by (30,20) to 40..49 and
        // 30..39.
        EditorUnderTest e;
        e.tool(Qt::Key_R);
        e.clickOption(QStringLiteral("filled"));
        e.Drag({10, 10}, {19, 19});
        e.tool(Qt::Key_S);
        e.Drag({8, 8}, {21, 21});
        e.press({12, 12});
        e.move({30, 20});
        e.move({42, 32});
        e.release({42, 32});
        // Cut and then paste. The drag from (40,30) picks up the pasted pixels, so the paste went
        // back where the cut was: the square moves by (60,10) to 100..109 and 40..49, and Down
        // brings it to rows 41..50.
        e.pressKey(Qt::Key_X, Qt::ControlModifier);
        e.pressKey(Qt::Key_V, Qt::ControlModifier);
        e.Drag({40, 30}, {100, 40});
        e.pressKey(Qt::Key_Down);
        e.click({150, 60});
        e.tool(Qt::Key_L);
        // The line from (60,0) to (80,9) is copied, deleted and pasted. The paste is then dragged
        // by (-59, 40), so the line ends up from (1,40) to (21,49).
        e.Drag({60, 0}, {80, 9});
        e.tool(Qt::Key_S);
        e.Drag({60, 0}, {80, 9});
        e.pressKey(Qt::Key_C, Qt::ControlModifier);
        e.pressKey(Qt::Key_Delete);
        e.pressKey(Qt::Key_V, Qt::ControlModifier);
        e.Drag({61, 1}, {2, 41});
        e.click({150, 60});
        e.tool(Qt::Key_T);
        // The text starts at (120,2). The drag from inside it moves it by (20,10) to (140,12),
        // Left brings it to (139,12), and Return draws it.
        e.click({120, 2});
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ash"));
        e.Drag({121, 3}, {141, 13});
        e.pressKey(Qt::Key_Left);
        e.pressKey(Qt::Key_Return);

        Doodle expected;
        referenceRectangle(expected, {100, 41}, {109, 50}, 1, true);
        referenceLine(expected, {1, 40}, {21, 49}, 1);
        // The default family at size 12, not bold, is the style the text box starts with after
        // init cleared the settings.
        drawMask(expected, renderDoodleText(QStringLiteral("Ash"), {defaultDoodleTextFamily(), 12, false}), {139, 12},
                 1);
        COMPARE_DOODLE(e.editor.doodle(), expected);
        QVERIFY(e.shows(expected));
        // The gestures above make exactly eleven undo steps, and undoing all of them returns the
        // blank doodle.
        for (int i = 0; i < 11; ++i) {
            QVERIFY(e.editor.session().canUndo());
            e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY(e.shows(Doodle{}));
        QVERIFY(!e.editor.session().canUndo());
    }

    // Escape drops a selection first, and only with nothing left to drop does it ask to leave.
    void escapeDropsTheSelectionBeforeItAsksToLeave() {
        EditorUnderTest e;
        // A pencil click changes the doodle, so leaving would now ask.
        e.click({5, 5});  // changed: leaving would ask
        e.tool(Qt::Key_S);
        e.Drag({10, 10}, {30, 20});
        QVERIFY(e.editor.session().selection());
        e.pressKey(Qt::Key_Escape);
        QVERIFY(!e.editor.session().selection());
        QCOMPARE(e.questions, 0);
        QVERIFY(e.editor.isVisible());
        // Ctrl+A selects the whole doodle, Ctrl+D drops it; a moved
        // selection is put down where it went.
        e.pressKey(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e.editor.session().selection(), kWholeDoodle);
        e.pressKey(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!e.editor.session().selection());
        // Selects 0..9 by 0..9, which holds the pixel at (5,5). The next drag moves it by (20,0)
        // to (25,5), and Escape puts it down there.
        e.Drag({0, 0}, {9, 9});
        e.Drag({5, 5}, {25, 5});
        e.pressKey(Qt::Key_Escape);
        Doodle expected;
        expected.at(25, 5) = 1;
        QVERIFY(e.shows(expected));
        QCOMPARE(e.questions, 0);
        // Nothing left to drop: now Escape asks.
        e.pressKey(Qt::Key_Escape);
        QCOMPARE(e.questions, 1);
    }

    // Choices in the options row must reach the session, and the editor must draw exactly what the
    // session draws with them.
    void theOptionsRowDrivesTheSession() {
        EditorUnderTest e;
        auto* size = e.child<QSpinBox>(QStringLiteral("brushSize"));
        size->setValue(3);
        e.clickOption(QStringLiteral("brushRound"));
        e.clickOption(QStringLiteral("pattern:1/2"));
        e.clickOption(QStringLiteral("mirrorLeftRight"));
        ToolOptions chosen;
        chosen.brushSize = 3;
        chosen.brushShape = BrushShape::Round;
        chosen.pattern = *drawPatternNamed("1/2");
        chosen.mirrorLeftRight = true;
        // Fields other than these four keep their ToolOptions defaults.
        QCOMPARE(e.editor.session().options(), chosen);

        // The stroke the session draws with those options, and not a plain one.
        e.press({20, 20});
        e.move({45, 27});
        e.move({60, 30});
        e.release({60, 30});
        // Plays the same press, drags and release on a separate EditSession. colourFor(false) is
        // the left button's colour under these options.
        const auto stroke = [](const ToolOptions& options) {
            EditSession session;
            session.setOptions(options);
            session.press({20, 20}, session.colourFor(false), false);
            session.drag({45, 27});
            session.drag({60, 30});
            session.release({60, 30}, false);
            return session.doodle();
        };
        COMPARE_DOODLE(e.editor.doodle(), stroke(chosen));
        // The options must change the stroke; otherwise the comparison above would prove nothing.
        QVERIFY(stroke(chosen) != stroke(ToolOptions{}));

        // The keys show in the row: ] a larger brush, X the colours swapped.
        e.pressKey(Qt::Key_BracketRight);
        QCOMPARE(size->value(), 4);
        e.pressKey(Qt::Key_X);
        QVERIFY(e.editor.session().options().coloursSwapped);
        // Once the colours are swapped, the left button draws paper.
        QCOMPARE(e.editor.session().colourFor(false), std::uint8_t{0});

        // Each tool shows its own options only.
        struct Case {
            Qt::Key tool;
            bool brush, pattern, filled, text;
        };
        // Each row gives a tool's key and whether the brush, pattern, filled and text controls are
        // visible for it. The mirror button is checked as visible for every tool.
        const Case cases[] = {
            {Qt::Key_P, true, true, false, false},  {Qt::Key_E, true, true, false, false},
            {Qt::Key_R, true, true, true, false},   {Qt::Key_F, false, true, false, false},
            {Qt::Key_T, false, false, false, true}, {Qt::Key_S, false, false, false, false},
        };
        for (const Case& c : cases) {
            e.tool(c.tool);
            e.canvas().setFocus();
            QCOMPARE(size->isVisible(), c.brush);
            QCOMPARE(e.child<QWidget>(QStringLiteral("pattern:solid"))->isVisible(), c.pattern);
            QCOMPARE(e.child<QWidget>(QStringLiteral("filled"))->isVisible(), c.filled);
            QCOMPARE(e.child<QWidget>(QStringLiteral("textFont"))->isVisible(), c.text);
            QVERIFY(e.child<QWidget>(QStringLiteral("mirrorLeftRight"))->isVisible());
        }
    }

    void theMirrorsLinesArePlacedWithTheButtonAndADrag() {
        EditorUnderTest e;
        auto* place = e.child<QAbstractButton>(QStringLiteral("placeMirrorButton"));
        // No line to place before a mirror is on.
        QVERIFY(!place->isEnabled());
        e.clickOption(QStringLiteral("mirrorLeftRight"));
        e.clickOption(QStringLiteral("mirrorTopBottom"));
        QVERIFY(place->isEnabled());
        e.clickOption(QStringLiteral("placeMirrorButton"));
        QVERIFY(place->isChecked());
        // While placing, the canvas shows the move cursor; after the release it goes back to the
        // cross.
        QCOMPARE(e.canvas().cursor().shape(), Qt::SizeAllCursor);

        // Dragged to the middle of pixel 100 across and the top edge of row
        // 20: x mirrors to 200 - x, y to 39 - y. The release ends the placing.
        const int zoom = e.canvas().zoom();
        // Within pixel 100's square, zoom / 2 reaches its middle; 20 * zoom is the top edge of row
        // 20, not its middle.
        const QPoint line(100 * zoom + zoom / 2, 20 * zoom);
        // The press point does not matter; the release point places both lines.
        QTest::mousePress(&e.canvas(), Qt::LeftButton, {}, e.at({3, 3}));
        QTest::mouseMove(&e.canvas(), line);
        QTest::mouseRelease(&e.canvas(), Qt::LeftButton, {}, line);
        QVERIFY(!place->isChecked());
        QCOMPARE(e.canvas().cursor().shape(), Qt::CrossCursor);
        // Placing the lines draws nothing and adds no undo step.
        QCOMPARE(e.editor.doodle(), Doodle{});
        QVERIFY(!e.editor.session().canUndo());

        e.tool(Qt::Key_L);
        // With both mirrors on, one line is drawn four times.
        e.Drag({120, 10}, {150, 40});
        COMPARE_DOODLE(e.editor.doodle(), placedMirrorsDiagonal());
        QVERIFY(e.shows(placedMirrorsDiagonal()));

        // M places them again; the right button puts them back in the middle.
        e.pressKey(Qt::Key_M);
        QVERIFY(place->isChecked());
        // The right button ends placing and puts both lines back, after which mirrorX2 and
        // mirrorY2 equal the doodle's width and height.
        e.click({3, 3}, Qt::RightButton);
        QVERIFY(!place->isChecked());
        QCOMPARE(e.editor.session().options().mirrorX2, kDoodleWidth);
        QCOMPARE(e.editor.session().options().mirrorY2, kDoodleHeight);
        // Putting the lines back draws nothing either.
        COMPARE_DOODLE(e.editor.doodle(), placedMirrorsDiagonal());
    }

    // Text not yet placed is kept while another tool draws, and it comes back when the text tool
    // is chosen again.
    void pendingTextSurvivesAChangeOfTool() {
        EditorUnderTest e;
        e.tool(Qt::Key_T);
        e.click({20, 10});
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hi"));
        // Another tool from the tool bar; the text stays, not yet drawn.
        e.child<QAction>(QStringLiteral("pencil"))->trigger();
        QVERIFY(e.editor.session().pendingText());
        e.Drag({100, 50}, {120, 50});
        Doodle line;
        referenceLine(line, {100, 50}, {120, 50}, 1);
        QVERIFY(e.shows(line));
        e.child<QAction>(QStringLiteral("text"))->trigger();
        QCOMPARE(e.child<QLineEdit>(QStringLiteral("text"))->text(), QStringLiteral("Hi"));
        // Return places the text at (20,10), where it was first clicked, and does not close the
        // dialog.
        e.pressKey(Qt::Key_Return);
        QVERIFY(e.editor.isVisible());
        Doodle expected = line;
        // The style is read from the font box, so the check uses whatever family it shows.
        drawMask(expected,
                 renderDoodleText(QStringLiteral("Hi"),
                                  {e.child<TextFontBox>(QStringLiteral("textFont"))->choice(), 12, false}),
                 {20, 10}, 1);
        // The text must add ink; otherwise the check against the line alone would be empty.
        QVERIFY(expected != line);
        QVERIFY(e.shows(expected));
        // Placing the text is one step, so one undo leaves just the line.
        e.pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(e.shows(line));
    }

    void theTextsSizeAndFontAreRemembered() {
        // A family of the system's at a size of its own, and the pixel font
        // at one of its sizes, each found again at the next opening.
        for (const bool pixel : {false, true}) {
            QString choice;
            const int size = pixel ? 16 : 20;
            {
                EditorUnderTest e;
                e.tool(Qt::Key_T);
                auto* font = e.child<TextFontBox>(QStringLiteral("textFont"));
                // Index 0 is the pixel font. Otherwise (current % (count - 1)) + 1 picks an index
                // from 1 to count - 1 that differs from the current one: with 5 entries, 0 gives
                // 1, 3 gives 4 and 4 gives 1.
                font->setCurrentIndex(pixel ? 0 : (font->currentIndex() % (font->count() - 1)) + 1);
                choice = font->choice();
                e.child<QSpinBox>(QStringLiteral("textSize"))->setValue(size);
                e.child<QCheckBox>(QStringLiteral("textBold"))->setChecked(true);
            }
            // The first editor was destroyed at the end of the block, so this one reads only what
            // was remembered.
            EditorUnderTest again;
            QCOMPARE(again.child<TextFontBox>(QStringLiteral("textFont"))->choice(), choice);
            QCOMPARE(again.child<TextFontBox>(QStringLiteral("textFont"))->isPixelFont(), pixel);
            QCOMPARE(again.child<QSpinBox>(QStringLiteral("textSize"))->value(), size);
            QVERIFY(again.child<QCheckBox>(QStringLiteral("textBold"))->isChecked());
        }
    }

    void theTracingPictureLiesUnderTheDoodleAndNeverInIt() {
        // 48 x 16, its left half black: fitted, it covers the doodle's left half.
        QTemporaryDir folder;
        // The file lives in a temporary folder that is removed with `folder`.
        const QString file = folder.filePath(QStringLiteral("trace.png"));
        QImage picture(48, 16, QImage::Format_ARGB32);
        picture.fill(qRgb(255, 255, 255));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 24; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
        }
        QVERIFY(picture.save(file));
        // A fixed screen area, so the zoom and the sampled pixels do not depend on the test
        // machine's screen.
        EditorUnderTest e(Doodle{}, nullptr, QRect(0, 0, 1366, 728));
        const auto shownAt = [&](DoodlePoint p) {
            // Grabs the canvas's single screen pixel at the middle of doodle pixel p and returns
            // its red channel: 0 for black and 255 for white.
            return qRed(e.canvas().grab(QRect(e.at(p), QSize(1, 1))).toImage().pixel(0, 0));
        };
        // Ctrl+R before there is a picture asks for one.
        e.prompts.openAnswers.push_back(pathFromQString(file));
        e.pressKey(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(e.editor.reference());
        QVERIFY(e.child<QWidget>(QStringLiteral("referenceOptions"))->isEnabled());
        QCOMPARE(e.prompts.openFilters.back().name, QStringLiteral("图像"));
        // The black half shows through the paper dimmed, strictly between black and white.
        const int faint = shownAt({10, 30});
        QVERIFY2(faint > 100 && faint < 200, QByteArray::number(faint));
        QCOMPARE(shownAt({150, 30}), 255);

        // A line across row 10 from one side to the other.
        e.Drag({0, 10}, {191, 10});
        Doodle expected;
        referenceLine(expected, {0, 10}, {191, 10}, 1);
        QVERIFY(e.shows(expected));
        // Ink is drawn black above the picture, not blended with it.
        QCOMPARE(shownAt({10, 10}), 0);  // ink over the picture

        // At opacity 100 the picture's black shows at full strength.
        e.child<QSlider>(QStringLiteral("referenceOpacity"))->setValue(100);
        QCOMPARE(shownAt({10, 30}), 0);
        // Ctrl+R now hides and shows the picture rather than asking for a new one, because one is
        // already open.
        e.pressKey(Qt::Key_R, Qt::ControlModifier);  // hidden
        QCOMPARE(shownAt({10, 30}), 255);
        e.pressKey(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(shownAt({10, 30}), 0);

        // Moved by a drag while 移动图片 is down, the doodle untouched.
        e.clickOption(QStringLiteral("referenceMove"));
        // In move mode a drag of 40 pixels moves the picture, so its area starts at x 40.0 in
        // doodle units. Pixel 130 now falls in its black half, and the doodle is untouched.
        e.Drag({100, 30}, {140, 30});
        QCOMPARE(e.editor.reference()->area().x, 40.0);
        QCOMPARE(shownAt({130, 30}), 0);
        QVERIFY(e.shows(expected));
        // OK accepts, and the result holds only the drawn line, never the picture.
        QTest::mouseClick(e.child<QPushButton>(QStringLiteral("ok")), Qt::LeftButton);
        QCOMPARE(e.editor.result(), int(QDialog::Accepted));
        QCOMPARE(e.editor.doodle(), expected);
    }

    void aFileThatIsNoPictureIsToldAndNotTraced() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("notes.png"));
        // Five plain bytes, so loading them as an image fails.
        testing::writeBytes(pathFromQString(file), {'n', 'o', 't', 'e', 's'});
        EditorUnderTest e;
        e.prompts.openAnswers.push_back(pathFromQString(file));
        // Opening through the menu action, which asks for a file through the scripted prompts.
        e.child<QAction>(QStringLiteral("openReference"))->trigger();
        QVERIFY(!e.editor.reference());
        // Exactly one message, and its text starts with the failure notice.
        QCOMPARE(e.prompts.messages.size(), std::size_t{1});
        QVERIFY(e.prompts.messages.front().text.startsWith(QStringLiteral("未能打开图片！")));
        // With no picture, its options stay disabled.
        QVERIFY(!e.child<QWidget>(QStringLiteral("referenceOptions"))->isEnabled());
    }

    void escapeDuringADragPutsTheDoodleBack() {
        EditorUnderTest e(testDoodle());
        e.tool(Qt::Key_L);
        e.press({0, 0});
        e.move({100, 60});
        // Escape while the button is still held cancels the line, and the release after it draws
        // nothing.
        e.pressKey(Qt::Key_Escape);
        e.release({100, 60});
        // Escape during a drag does not close the dialog.
        QVERIFY(e.editor.isVisible());
        QVERIFY(e.shows(testDoodle()));
    }

    void textFollowsTheTypingAndIsPlacedByReturn() {
        EditorUnderTest e;
        e.tool(Qt::Key_T);
        e.click({20, 10});
        auto* text = e.editor.findChild<QLineEdit*>(QStringLiteral("text"));
        // A click with the text tool gives the text line edit the focus, so typed keys go into the
        // text.
        QCOMPARE(QApplication::focusWidget(), text);
        type(text, QStringLiteral("Hi "), QStringLiteral("涂鸦"));
        // Not drawn until Return, and draggable meanwhile.
        QVERIFY(e.shows(Doodle{}));
        // The press at (21,11) is inside the text, so the drag moves it by (10,10) to (30,20).
        e.Drag({21, 11}, {31, 21});
        e.pressKey(Qt::Key_Return);
        QVERIFY(e.editor.isVisible());
        const DoodleTextStyle style{defaultDoodleTextFamily(), 12, false};
        const DoodleMask mask = renderDoodleText(QStringLiteral("Hi 涂鸦"), style);
        QVERIFY(mask.width > 0);
        Doodle expected;
        drawMask(expected, mask, {30, 20}, 1);
        QVERIFY(e.shows(expected));
        QVERIFY(expected != Doodle{});

        // Escape drops a text; the right button writes paper.
        e.click({0, 0});
        QTest::keyClicks(text, QStringLiteral("x"));
        e.pressKey(Qt::Key_Escape);
        QVERIFY(e.editor.isVisible());
        QVERIFY(e.shows(expected));
        // A right-button text writes paper. It is placed at (29,19), one pixel up and left of the
        // black copy, so only the pixels its mask does not cover stay ink.
        e.click({29, 19}, Qt::RightButton);
        type(text, QStringLiteral("Hi "), QStringLiteral("涂鸦"));
        e.pressKey(Qt::Key_Return);
        Doodle erased = expected;
        drawMask(erased, mask, {29, 19}, 0);
        QVERIFY(e.shows(erased));
    }

    void thePixelFontWritesAsTheCoreDoes() {
        EditorUnderTest e;
        e.tool(Qt::Key_T);
        e.click({20, 10});
        auto* font = e.editor.findChild<TextFontBox*>(QStringLiteral("textFont"));
        auto* size = e.editor.findChild<QSpinBox*>(QStringLiteral("textSize"));
        // The pixel font is first in the list.
        QCOMPARE(font->itemText(0), QStringLiteral("像素字体"));
        // Set before switching fonts, so the system size 17 can be checked as restored at the end.
        size->setValue(17);
        font->setCurrentIndex(0);
        QCOMPARE(font->choice(), TextFontBox::kPixelFontChoice);
        // Only its sizes: the nearest, then steps between them.
        QCOMPARE(size->value(), 16);
        size->stepDown();
        QCOMPARE(size->value(), 12);
        size->setValue(9);
        QCOMPARE(size->value(), 8);
        auto* text = e.editor.findChild<QLineEdit*>(QStringLiteral("text"));
        type(text, QStringLiteral("Lv.99 "), QStringLiteral("小智"));
        e.pressKey(Qt::Key_Return);
        Doodle expected;
        // renderPixelText at size 8 takes the same characters as were typed and committed above.
        drawMask(expected, renderPixelText("Lv.99 小智", 8), {20, 10}, 1);
        QVERIFY(e.shows(expected));

        // Back to the fonts installed, at the size they had.
        font->setChoice(defaultDoodleTextFamily());
        // Back on a system family the size returns to 17, and the spin box steps by 1 again.
        QCOMPARE(size->value(), 17);
        QCOMPARE(size->singleStep(), 1);
    }

    void aLongTextIsWholeWhereverItIsDraggedOrMoved() {
        // Far wider than the doodle: drawn only as far as can be seen, and
        // drawn again as it moves left.
        const QString line = QStringLiteral("Varnel 涂鸦 ").repeated(300);
        const DoodleTextStyle style{defaultDoodleTextFamily(), 12, false};
        const DoodleMask whole = renderDoodleText(line, style);
        EditorUnderTest e;
        e.tool(Qt::Key_T);
        e.click({150, 10});
        auto* text = e.editor.findChild<QLineEdit*>(QStringLiteral("text"));
        // Set directly; typing this much key by key would only slow the test.
        text->setText(line);
        // A drag from (151,11) to (11,21) moves the text by (-140, 10) to (10,20), and Left brings
        // it to (9,20).
        e.Drag({151, 11}, {11, 21});
        e.pressKey(Qt::Key_Left);
        e.pressKey(Qt::Key_Return);
        Doodle expected;
        // The expected pixels come from the whole mask, so any part cut off at the first place
        // would show as missing ink.
        drawMask(expected, whole, {9, 20}, 1);
        QVERIFY(e.shows(expected));
        // Written to the doodle's right edge, beyond where it was first cut.
        bool inkAtTheRight = false;
        // Ink must reach columns 150 and beyond, on rows 20 and below.
        for (int x = 150; x < kDoodleWidth; ++x) {
            for (int y = 20; y < kDoodleHeight; ++y) inkAtTheRight = inkAtTheRight || expected.isInk(x, y);
        }
        QVERIFY(inkAtTheRight);
    }

    void zoomStepsGridAndPointer() {
        EditorUnderTest e;
        DoodleCanvas& canvas = e.canvas();
        QAction* grid = e.child<QAction>(QStringLiteral("toggleGrid"));
        // Zoom 5 is below the level at which a grid can be shown.
        canvas.setZoom(5);
        // No grid is drawn below 6 x, and its button says so.
        QVERIFY(!grid->isEnabled());
        const bool shown = canvas.gridShown();
        e.pressKey(Qt::Key_G, Qt::ControlModifier);
        // While disabled, Ctrl+G leaves the grid setting as it was.
        QCOMPARE(canvas.gridShown(), shown);
        QTest::keyClick(&e.editor, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(canvas.zoom(), 6);
        // The canvas is the doodle scaled by the zoom in both directions.
        QCOMPARE(canvas.size(), QSize(kDoodleWidth * 6, kDoodleHeight * 6));
        QVERIFY(grid->isEnabled());
        e.pressKey(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(canvas.gridShown(), !shown);
        QCOMPARE(grid->isChecked(), !shown);
        e.pressKey(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(canvas.zoom(), 5);
        // Twenty Ctrl+wheel notches go past the top, and zooming stops at kMaxZoom.
        for (int i = 0; i < 20; ++i) e.wheel(QPoint(10, 10), 1, Qt::ControlModifier);
        QCOMPARE(canvas.zoom(), kMaxZoom);
        // Twenty Ctrl+- presses stop at kMinZoom, which the label shows as 1×.
        for (int i = 0; i < 20; ++i) e.pressKey(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(canvas.zoom(), kMinZoom);
        QCOMPARE(e.child<QLabel>(QStringLiteral("zoomShown"))->text(), QStringLiteral("缩放：1×"));

        // The pointer label gives the doodle pixel under the mouse, not canvas coordinates.
        e.move({37, 45});
        QCOMPARE(e.child<QLabel>(QStringLiteral("pointer"))->text(), QStringLiteral("位置：37, 45"));
    }

    // The screens of the issue: their available areas, a task bar at the bottom.
    void screens_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 728);
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1040);
        // The same size as the first row but to the right of another screen, so placement must use
        // the area's own origin.
        QTest::newRow("beside another") << QRect(1920, 0, 1366, 728);
    }

    void opensAtTheLargestZoomThatFitsAndStaysOnTheScreen_data() { screens_data(); }
    void opensAtTheLargestZoomThatFitsAndStaysOnTheScreen() {
        QFETCH(QRect, area);
        EditorUnderTest e(testDoodle(), nullptr, area);
        // The whole window frame lies inside the available area.
        QVERIFY(area.contains(e.editor.frameGeometry()));
        // All of the doodle in view at the opening zoom, at least as large as
        // the old editor's, which grew off these screens beyond it.
        const QSize canvas = e.canvas().size();
        QVERIFY(e.view().viewport()->width() >= canvas.width() && e.view().viewport()->height() >= canvas.height());
        // At least zoom 8 on the wide screen and 5 on the smaller ones; the actual zoom goes into
        // the failure message.
        QVERIFY2(e.canvas().zoom() >= (area.width() >= 1920 ? 8 : 5), QByteArray::number(e.canvas().zoom()));
        const QSize opened = e.editor.size();
        // Every zoom keeps the window at its opening size and on screen; only the canvas and its
        // scroll bars change.
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
            e.canvas().setZoom(zoom);
            QVERIFY2(area.contains(e.editor.frameGeometry()), QByteArray::number(zoom));
            QCOMPARE(e.editor.size(), opened);
        }
        // Ctrl+0 fits the doodle in the view again.
        e.pressKey(Qt::Key_0, Qt::ControlModifier);
        const QSize view = e.view().maximumViewportSize();
        // Ctrl+0 picks the zoom fitZoom gives for the largest viewport the scroll area can have.
        QCOMPARE(e.canvas().zoom(), fitZoom(view.width(), view.height()));
    }

    void zoomKeepsThePixelUnderThePointer_data() {
        QTest::addColumn<DoodlePoint>("pixel");
        // Positive notches zoom in and negative ones zoom out.
        QTest::addColumn<QList<int>>("notches");  // Ctrl+wheel, one turn after another
        QTest::newRow("in once") << DoodlePoint{40, 20} << QList<int>{1};
        QTest::newRow("in far") << DoodlePoint{100, 33} << QList<int>{1, 1, 1, 1};
        QTest::newRow("in, out") << DoodlePoint{150, 50} << QList<int>{1, 1, 1, -1};
        QTest::newRow("near the corner") << DoodlePoint{188, 61} << QList<int>{1, 1, 1, 1, 1, -1, -1};
        QTest::newRow("top left") << DoodlePoint{2, 1} << QList<int>{1, 1, 1};
    }
    void zoomKeepsThePixelUnderThePointer() {
        QFETCH(DoodlePoint, pixel);
        QFETCH(QList<int>, notches);
        EditorUnderTest e(Doodle{}, nullptr, QRect(0, 0, 1366, 728));
        // The pointer is held in view coordinates, at the middle of the chosen pixel, and stays
        // there while the canvas zooms under it.
        const QPoint pointer = e.at(pixel) + e.canvas().pos();  // in the view, where it stays
        QCOMPARE(e.pixelUnder(pointer), pixel);
        for (const int notch : notches) {
            const int zoom = e.canvas().zoom();
            // The canvas moves after every zoom, so its current position turns the fixed view
            // point into canvas coordinates again.
            e.wheel(pointer - e.canvas().pos(), notch, Qt::ControlModifier);
            QCOMPARE(e.canvas().zoom(), notch > 0 ? nextZoomIn(zoom) : nextZoomOut(zoom));
            // The scroll bars appear and are set only once queued events run; measuring before
            // that would read the old offsets.
            QCoreApplication::processEvents();  // the scroll bars shown
            QCOMPARE(e.pixelUnder(pointer), pixel);
        }
        // Zoomed out again to less than the view: in its middle, no band at one side.
        e.pressKey(Qt::Key_0, Qt::ControlModifier);
        e.pressKey(Qt::Key_Minus, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const QSize view = e.view().viewport()->size();
        const QRect canvas = e.canvas().geometry();
        // Once smaller than the viewport, the canvas is centred: its left and right margins differ
        // by at most one pixel, which allows for an odd remainder. With a view 1000 wide and a
        // canvas 595 wide at 202, the margins are 202 and 203.
        QVERIFY(qAbs(canvas.left() - (view.width() - canvas.right() - 1)) <= 1);
        QVERIFY(qAbs(canvas.top() - (view.height() - canvas.bottom() - 1)) <= 1);
    }

    void theKeysZoomAboutTheMiddleAndTheViewPans() {
        EditorUnderTest e(Doodle{}, nullptr, QRect(0, 0, 1366, 728));
        const QPoint middle(e.view().viewport()->width() / 2, e.view().viewport()->height() / 2);
        const DoodlePoint centre = e.pixelUnder(middle);
        // Ctrl++ and Ctrl+= both zoom in, each keeping the pixel at the viewport's middle there.
        e.pressKey(Qt::Key_Plus, Qt::ControlModifier);
        e.pressKey(Qt::Key_Equal, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(e.pixelUnder(middle), centre);

        QScrollBar* across = e.view().horizontalScrollBar();
        QScrollBar* down = e.view().verticalScrollBar();
        const auto at = [&] { return QPoint(across->value(), down->value()); };
        // The middle button drags the canvas; so does the left with Space held.
        QPoint before = at();
        // A middle-button drag of (-20, -10) raises both scroll values by (20, 10), so the content
        // follows the mouse.
        QTest::mousePress(&e.canvas(), Qt::MiddleButton, {}, QPoint(300, 200));
        QTest::mouseMove(&e.canvas(), QPoint(280, 190));
        QTest::mouseRelease(&e.canvas(), Qt::MiddleButton, {}, QPoint(280, 190));
        QCOMPARE(at(), before + QPoint(20, 10));
        const Doodle untouched = e.editor.doodle();
        before = at();
        // With Space held, a left drag of (30, 15) lowers the scroll values by (30, 15) and draws
        // nothing.
        QTest::keyPress(&e.canvas(), Qt::Key_Space);
        QTest::mousePress(&e.canvas(), Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseMove(&e.canvas(), QPoint(330, 215));
        QTest::mouseRelease(&e.canvas(), Qt::LeftButton, {}, QPoint(330, 215));
        QTest::keyRelease(&e.canvas(), Qt::Key_Space);
        QCOMPARE(at(), before - QPoint(30, 15));
        QCOMPARE(e.editor.doodle(), untouched);
        // The wheel scrolls down, and sideways with Shift.
        before = at();
        // A notch toward the user scrolls down; the horizontal value stays.
        e.wheel(QPoint(300, 200), -1, {});
        QVERIFY(down->value() > before.y());
        QCOMPARE(across->value(), before.x());
        before = at();
        // With Shift the same notch scrolls sideways instead.
        e.wheel(QPoint(300, 200), -1, Qt::ShiftModifier);
        QVERIFY(across->value() > before.x());
        QCOMPARE(down->value(), before.y());
    }

    void cancelAsksOnlyWhenTheDoodleChanged() {
        // Closes by Escape, by the Cancel button, or by close(), which goes through the same close
        // event as the window's close box.
        const auto close = [](EditorUnderTest& e, const QString& how) {
            if (how == QLatin1String("escape")) {
                e.pressKey(Qt::Key_Escape);
            } else if (how == QLatin1String("button")) {
                QTest::mouseClick(e.editor.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
            } else {
                e.editor.close();  // the close box
            }
        };
        for (const QString& how : {QStringLiteral("escape"), QStringLiteral("button"), QStringLiteral("closeBox")}) {
            {
                EditorUnderTest e(testDoodle());
                close(e, how);
                QCOMPARE(e.questions, 0);
                // A close without asking rejects the dialog.
                QCOMPARE(e.editor.result(), int(QDialog::Rejected));
                QVERIFY(!e.editor.isVisible());
            }
            {
                // Drawn and undone again: nothing to lose.
                EditorUnderTest e(testDoodle());
                // A click that is then undone leaves the doodle as it was opened, so the question
                // is not asked.
                e.click({3, 3});
                e.pressKey(Qt::Key_Z, Qt::ControlModifier);
                close(e, how);
                QCOMPARE(e.questions, 0);
                QVERIFY(!e.editor.isVisible());
            }
            {
                EditorUnderTest e(testDoodle());
                e.pressKey(Qt::Key_I, Qt::ControlModifier);
                // The stub answers `discard` false, so the editor stays open with the inverted
                // doodle.
                close(e, how);  // 继续编辑
                QCOMPARE(e.questions, 1);
                QVERIFY(e.editor.isVisible());
                QVERIFY(e.shows(inverted(testDoodle())));
                e.discard = true;  // 放弃
                close(e, how);
                QCOMPARE(e.questions, 2);
                QVERIFY(!e.editor.isVisible());
                QCOMPARE(e.editor.result(), int(QDialog::Rejected));
            }
        }
    }

    void discardQuestionKeepsEditsUnlessDiscardIsClicked() {
        // The real question, answered with the keyboard and with the mouse.
        for (const bool clickDiscard : {false, true}) {
            // A bare editor, without EditorUnderTest's stub, so its own message box is asked.
            DoodleEditor editor(Doodle{});
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            // Inverting through the session marks the doodle as changed without any input events.
            editor.session().invert();
            QString asked;
            // reject() waits inside the modal box, so this timer fires from within that box's
            // event loop and answers it.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                asked = box->text();
                QStringList buttons;
                for (QAbstractButton* button : box->buttons()) buttons << button->text();
                // Sorted, so the check does not depend on the platform's button order.
                buttons.sort();
                QCOMPARE(buttons, (QStringList{QStringLiteral("放弃"), QStringLiteral("继续编辑")}));
                if (clickDiscard) {
                    for (QAbstractButton* button : box->buttons()) {
                        if (button->text() == QStringLiteral("放弃")) button->click();
                    }
                } else {
                    // Return takes the box's default answer, which is expected to keep editing and
                    // leave the editor visible.
                    QTest::keyClick(box, Qt::Key_Return);
                }
            });
            editor.reject();
            QCOMPARE(asked, QStringLiteral("放弃对涂鸦的修改？"));
            // Only the discard button closes the editor.
            QCOMPARE(editor.isVisible(), !clickDiscard);
        }
    }

    void okTakesTheDoodleWithAnyTextOrSelection() {
        EditorUnderTest e;
        e.tool(Qt::Key_T);
        e.click({2, 2});
        // The text is typed but never placed with Return; OK must place it before accepting.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
        QTest::mouseClick(e.editor.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        QCOMPARE(e.editor.result(), int(QDialog::Accepted));
        Doodle expected;
        drawMask(expected, renderDoodleText(QStringLiteral("A"), {defaultDoodleTextFamily(), 12, false}), {2, 2}, 1);
        QVERIFY(expected != Doodle{});
        QCOMPARE(e.editor.doodle(), expected);

        EditorUnderTest moved(expected);
        moved.tool(Qt::Key_S);
        moved.Drag({0, 0}, {20, 20});
        // The press at (1,1) is inside the selection 0..20, so the drag moves it by (50,30). The A
        // drawn at (2,2) ends up at (52,32).
        moved.Drag({1, 1}, {51, 31});
        // Return accepts and puts the moved selection down at its new place.
        moved.pressKey(Qt::Key_Return);
        QCOMPARE(moved.editor.result(), int(QDialog::Accepted));
        Doodle shifted;
        drawMask(shifted, renderDoodleText(QStringLiteral("A"), {defaultDoodleTextFamily(), 12, false}), {52, 32}, 1);
        QCOMPARE(moved.editor.doodle(), shifted);
    }

    void mainWindowOpensItByDoubleClickCtrlEAndItsMenu() {
        testing::WindowUnderTest w;
        // The doodle is shown at (217, 8) in its red frame.
        QTest::mouseDClick(&w.dlg, Qt::LeftButton, {}, QPoint(217 + 50, 8 + 20));
        QCOMPARE(w.prompts.editors, 1);
        // A double click off the doodle opens nothing.
        QTest::mouseDClick(&w.dlg, Qt::LeftButton, {}, QPoint(100, 100));  // beside it
        QCOMPARE(w.prompts.editors, 1);
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(w.prompts.editors, 2);

        QStringList listed;
        // The context menu opens modally, so this timer reads it once it shows: each action that
        // is not a separator, as its text and shortcut. It then triggers the first action, which
        // opens the editor a third time, and closes the menu.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) listed << action->text() + QLatin1Char(' ') + action->shortcut().toString();
            }
            menu->actions().constFirst()->trigger();
            menu->close();
        });
        // (220,11) is just inside the doodle's frame, both as the local point and as the mapped
        // global one.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(217 + 3, 8 + 3),
                                    w.dlg.mapToGlobal(QPoint(220, 11)));
        QApplication::sendEvent(&w.dlg, &menuEvent);
        QCOMPARE(listed, (QStringList{QStringLiteral("编辑涂鸦… Ctrl+E"), QStringLiteral("复制 Ctrl+C"),
                                      QStringLiteral("粘贴 Ctrl+V"), QStringLiteral("撤销 Ctrl+Z"),
                                      QStringLiteral("重做 Ctrl+Y")}));
        QCOMPARE(w.prompts.editors, 3);
    }

    void mainWindowShowsThatTheDoodleCanBeEdited() {
        testing::WindowUnderTest w;
        const QPoint onDoodle(217 + 50, 8 + 20);
        const auto moveTo = [&](QPoint at) {
            // A move with no buttons, sent straight to the dialog, so its cursor changes without a
            // real pointer.
            QMouseEvent move(QEvent::MouseMove, at, w.dlg.mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(&w.dlg, &move);
        };
        moveTo(onDoodle);
        QCOMPARE(w.dlg.cursor().shape(), Qt::PointingHandCursor);
        moveTo(QPoint(100, 100));
        QCOMPARE(w.dlg.cursor().shape(), Qt::ArrowCursor);
        QHelpEvent help(QEvent::ToolTip, onDoodle, w.dlg.mapToGlobal(onDoodle));
        QApplication::sendEvent(&w.dlg, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("双击编辑涂鸦 (Ctrl+E)"));
        // Each of these four buttons has a tooltip.
        for (const char* button : {"readFromSave", "writeToSave", "exportToImage", "importFromImage"}) {
            QVERIFY2(!w.child<QPushButton>(button)->toolTip().isEmpty(), button);
        }
    }

    void okIsOneStepOfTheMainWindowsUndo() {
        testing::WindowUnderTest w;
        const Doodle drawn = [] {
            Doodle d;
            referenceLine(d, {0, 0}, {191, 63}, 1);
            return d;
        }();
        // The real editor, driven by the mouse and keys as the user would.
        w.prompts.answerEdit = [&](const Doodle& doodle) -> std::optional<Doodle> {
            EditorUnderTest e(doodle, &w.dlg);
            e.tool(Qt::Key_L);
            e.Drag({0, 0}, {191, 63});
            e.pressKey(Qt::Key_Return);
            if (e.editor.result() != QDialog::Accepted) return std::nullopt;
            return e.editor.doodle();
        };
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.shows(drawn));
        // The accepted edit is one undo step on the main window, taking it back to blank.
        w.press(QKeySequence::Undo);
        QVERIFY(w.shows(Doodle{}));
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w.shows(drawn));
        // The redo above used up the only step, so a second Ctrl+Y changes nothing.
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Y, Qt::ControlModifier);  // nothing more to redo
        QVERIFY(w.shows(drawn));

        // Cancelled: nothing changes, and undo still goes back over the edit.
        w.prompts.answerEdit = [](const Doodle&) { return std::nullopt; };
        QTest::keyClick(w.dlg.focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.shows(drawn));
        w.press(QKeySequence::Undo);
        QVERIFY(w.shows(Doodle{}));
    }
};

// Creates the application object and runs every private slot. The .moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(DoodleEditorTest)
#include "DoodleEditorTest.moc"
