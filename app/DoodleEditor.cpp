/*
 * A modal dialog that edits a doodle through an EditSession, drawn and handled by a DoodleCanvas
 * inside a scroll view. Tables here give each tool and command of the session its name, icon and
 * tool-bar group; the constructor turns them into actions, then builds the tool bar, the options
 * row, the reference-picture row and a status row with the real-size view. Commands go through
 * runCommand, most of them to the session, after which edited brings the canvas, the undo and redo
 * actions, the checked tool and the options row up to date. A reference picture is loaded into an
 * image and a ReferencePicture held by the dialog, and the canvas is given pointers to both. Text
 * typed for the text tool is rendered into a mask that the session shows as pending until Return
 * or OK places it.
 */
#include "DoodleEditor.hpp"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "ApplicationNames.hpp"
#include "DoodleCanvas.hpp"
#include "DoodleText.hpp"
#include "Picture.hpp"
#include "PictureOpening.hpp"
#include "QtPrompts.hpp"
#include "TextFontBox.hpp"
#include "Translations.hpp"
#include "UserSettings.hpp"
#include "WindowTexts.hpp"
#include "draw/DrawPattern.hpp"
#include "draw/EditorView.hpp"
#include "texts/UserTexts.hpp"

namespace varnel {

// The scroll area asks for room for the whole canvas at the zoom the window
// opens at, not for the few hundred pixels a scroll area asks for.
class CanvasView : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    void setViewportHint(QSize size) {
        // updateGeometry makes the layout ask for sizeHint again, so the new hint takes effect on
        // the next layout.
        m_hint = size;
        updateGeometry();
    }
    QSize sizeHint() const override {
        // The frame lies on both sides, so twice its width is added each way.
        const int frame = 2 * frameWidth();
        return m_hint + QSize(frame, frame);
    }

private:
    QSize m_hint;
};

namespace {

// A window's frame before it is shown with one: a common title bar and border.
constexpr QMargins kUsualFrame(8, 31, 8, 8);
// The largest a picture to trace over is held, in screen pixels each way:
// enough for any zoom of the doodle, little to scale on every paint.
constexpr int kLargestReference = 4096;

// Keys under which the text tool's font, size and boldness are kept between sessions.
const QString kTextFontKey = QStringLiteral("editor/textFont");
const QString kTextSizeKey = QStringLiteral("editor/textSize");
const QString kTextBoldKey = QStringLiteral("editor/textBold");

// The doodle at its real size, one screen pixel per pixel, in a red frame as
// the main window shows it.
class RealSizeView : public QWidget {
public:
    // One pixel of frame on each side of the doodle. The view holds a reference to the canvas's
    // raster, so an update shows the doodle as it is now; the raster must outlive it.
    RealSizeView(const QImage& raster, QWidget* parent) : QWidget(parent), m_raster(raster) {
        setObjectName(QStringLiteral("realSize"));
        setFixedSize(kDoodleWidth + 2, kDoodleHeight + 2);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // Red over the whole widget, then the raster one pixel in, leaves a red frame one pixel
        // wide.
        painter.fillRect(rect(), QColor(255, 0, 0));
        painter.drawImage(1, 1, m_raster);
    }

private:
    const QImage& m_raster;
};

// The colours of the two buttons: the left button's square in front, the
// right button's behind it. A click swaps them, as X does.
class ColourSwatch : public QWidget {
public:
    ColourSwatch(const EditSession& session, std::function<void()> swap, QWidget* parent)
        : QWidget(parent), m_session(session), m_swap(std::move(swap)) {
        setObjectName(QStringLiteral("colours"));
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const auto square = [&](QRect box, bool right) {
            // A grey square with the colour inside it, one pixel in: black for ink, white for
            // paper.
            painter.fillRect(box, QColor(128, 128, 128));
            painter.fillRect(box.adjusted(1, 1, -1, -1),
                             m_session.colourFor(right) != 0 ? QColor(0, 0, 0) : QColor(255, 255, 255));
        };
        // The right button's square is painted first, so the left button's square, overlapping it
        // from 10 to 19, lies in front.
        square(QRect(10, 10, 19, 19), true);
        square(QRect(1, 1, 19, 19), false);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Only a left click swaps the colours.
        if (event->button() == Qt::LeftButton) m_swap();
    }

private:
    const EditSession& m_session;
    std::function<void()> m_swap;
};

// The window's face of the session's tools and commands.
//   tool, name, icon drawn by the same rules as the doodle on a 12 x 12 grid
struct ToolFace {
    EditTool tool;
    const char* text;
    void (*drawIcon)(Doodle& art);
};

// Each icon is drawn on a Doodle with the core's own functions; toolIcon reads only its 12 x 12
// top left.
const ToolFace kToolFaces[] = {
    {EditTool::Pencil, windowTexts::kPencil,
     [](Doodle& art) {
         drawLine(art, {1, 10}, {9, 2}, 1);
         drawLine(art, {2, 10}, {10, 2}, 1);
         drawLine(art, {1, 9}, {9, 1}, 1);
         // A line from a point to itself puts down the single pixel of the pencil's tip.
         drawLine(art, {0, 11}, {0, 11}, 1);
     }},
    {EditTool::Eraser, windowTexts::kEraser,
     [](Doodle& art) {
         drawRectangle(art, {1, 5}, {10, 10}, 1, false);
         drawRectangle(art, {1, 5}, {4, 10}, 1, true);
     }},
    {EditTool::Line, windowTexts::kLine,
     [](Doodle& art) {
         drawLine(art, {1, 10}, {10, 1}, 1);
     }},
    {EditTool::Rectangle, windowTexts::kRectangle,
     [](Doodle& art) {
         drawRectangle(art, {1, 2}, {10, 9}, 1, false);
     }},
    {EditTool::Ellipse, windowTexts::kEllipse,
     [](Doodle& art) {
         drawEllipse(art, {0, 2}, {11, 9}, 1, false);
     }},
    {EditTool::Fill, windowTexts::kFill,
     [](Doodle& art) {
         drawRectangle(art, {1, 3}, {8, 10}, 1, false);
         drawRectangle(art, {1, 6}, {8, 10}, 1, true);
         drawLine(art, {10, 6}, {10, 9}, 1);
     }},
    {EditTool::Text, windowTexts::kText,
     [](Doodle& art) {
         drawRectangle(art, {1, 1}, {10, 2}, 1, true);
         drawRectangle(art, {5, 3}, {6, 10}, 1, true);
     }},
    {EditTool::Select, windowTexts::kSelect,
     [](Doodle& art) {
         // A dotted frame: from (0, 0) the left and top edges, from (11, 11) the right and bottom
         // edges, each keeping only the pixels where x + y is even.
         for (const DoodlePoint corner : {DoodlePoint{0, 0}, DoodlePoint{11, 11}}) {
             for (const DoodlePoint p : linePoints(corner, {corner.x, 11 - corner.y})) {
                 if ((p.x + p.y) % 2 == 0) drawLine(art, p, p, 1);
             }
             for (const DoodlePoint p : linePoints(corner, {11 - corner.x, corner.y})) {
                 if ((p.x + p.y) % 2 == 0) drawLine(art, p, p, 1);
             }
         }
     }},
};

//   command, name (none for a key alone), its group on the tool bar (0: none),
//   groups in the bar's order
struct CommandFace {
    EditCommand command;
    const char* text;
    int toolBarGroup;
};

// Tool-bar groups, in this order: 1 undo and redo, 2 the clipboard, 3 operations on the picture, 4
// zoom and grid; 0 leaves a command off the tool bar, and a command with no name works by its keys
// alone.
const CommandFace kCommandFaces[] = {
    {EditCommand::Invert, windowTexts::kInvertDoodle, 3},
    {EditCommand::FlipHorizontal, windowTexts::kFlipHorizontal, 3},
    {EditCommand::FlipVertical, windowTexts::kFlipVertical, 3},
    {EditCommand::Clear, windowTexts::kClear, 3},
    {EditCommand::Undo, windowTexts::kUndo, 1},
    {EditCommand::Redo, windowTexts::kRedo, 1},
    {EditCommand::Delete, windowTexts::kDelete, 0},
    {EditCommand::Copy, windowTexts::kCopy, 2},
    {EditCommand::Cut, windowTexts::kCut, 2},
    {EditCommand::Paste, windowTexts::kPaste, 2},
    {EditCommand::MoveLeft, nullptr, 0},
    {EditCommand::MoveRight, nullptr, 0},
    {EditCommand::MoveUp, nullptr, 0},
    {EditCommand::MoveDown, nullptr, 0},
    {EditCommand::Place, nullptr, 0},
    {EditCommand::Escape, nullptr, 0},
    {EditCommand::SelectAll, windowTexts::kSelectAll, 0},
    {EditCommand::Deselect, windowTexts::kDeselect, 0},
    {EditCommand::SwapColours, windowTexts::kSwapColours, 0},
    {EditCommand::BrushSmaller, windowTexts::kBrushSmaller, 0},
    {EditCommand::BrushLarger, windowTexts::kBrushLarger, 0},
    {EditCommand::PlaceMirror, windowTexts::kPlaceMirror, 0},
    {EditCommand::ZoomIn, windowTexts::kZoomIn, 4},
    {EditCommand::ZoomOut, windowTexts::kZoomOut, 4},
    {EditCommand::ZoomFit, windowTexts::kZoomFit, 4},
    {EditCommand::ToggleGrid, windowTexts::kGrid, 4},
    {EditCommand::ToggleReference, windowTexts::kShowReference, 0},
};
// Every tool and command in the session's tables needs a row here; the sizes of each pair of
// tables must match.
static_assert(std::size(kToolFaces) == std::size(kEditTools) && std::size(kCommandFaces) == std::size(kEditCommands));
// The highest group number in kCommandFaces.
constexpr int kToolBarGroups = 4;

//   shape, name
struct BrushShapeFace {
    BrushShape shape;
    const char* text;
};
const BrushShapeFace kBrushShapeFaces[] = {
    {BrushShape::Square, windowTexts::kSquareBrush},
    {BrushShape::Round, windowTexts::kRoundBrush},
};

// A linear search of the table for the first row whose column holds the key.
template <typename Row, typename Key, std::size_t n>
const Row& rowOf(const Row (&table)[n], Key key, Key Row::*column) {
    return *std::find_if(std::begin(table), std::end(table), [&](const Row& row) { return row.*column == key; });
}

// Black pixels where `ink` says, on `paper`, twice the size.
QIcon pixelIcon(int width, int height, const std::function<bool(int x, int y)>& ink, QRgb paper = qRgba(0, 0, 0, 0)) {
    // Each pixel is scaled up with FastTransformation into a sharp 2 x 2 block; a 12 x 12 tool
    // icon becomes 24 x 24, the tool bar's icon size.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, ink(x, y) ? qRgba(0, 0, 0, 255) : paper);
    }
    return QIcon(
        QPixmap::fromImage(image.scaled(2 * width, 2 * height, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

QIcon toolIcon(const ToolFace& face) {
    constexpr int kGrid = 12;
    Doodle art;
    face.drawIcon(art);
    return pixelIcon(kGrid, kGrid, [&](int x, int y) { return art.isInk(x, y); });
}

// A tile of the pattern, on paper: the tone the tools draw with it.
QIcon patternIcon(const DrawPattern& pattern) {
    constexpr int kTile = 10;
    // Row and column 0 and kTile - 1 stay paper, leaving an 8 x 8 patch of pattern with a white
    // edge.
    const auto inside = [](int at) { return at > 0 && at < kTile - 1; };
    return pixelIcon(
        kTile, kTile, [&](int x, int y) { return inside(x) && inside(y) && pattern.takesColourAt(x, y); },
        qRgb(255, 255, 255));
}

QIcon brushIcon(BrushShape shape) {
    constexpr int kSize = 7;
    // A 7-pixel brush of each shape shows the shape well enough at icon size.
    const DoodleMask mask = brushMask(kSize, shape);
    return pixelIcon(mask.width, mask.height, [&](int x, int y) { return mask.isSet(x, y); });
}

// A picture from the clipboard as a mask: dark, opaque pixels are ink.
DoodleMask maskOfPicture(const QImage& picture) {
    // Only what a doodle can hold, before any conversion of a large picture.
    const int width = std::min(picture.width(), kDoodleWidth);
    const int height = std::min(picture.height(), kDoodleHeight);
    const QImage pixels = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    DoodleMask mask{width, height, {}};
    mask.bits.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The image was converted to ARGB32, so each scan line is an array of QRgb values.
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            // The channels add up to at most 765, so below 383 means darker than about half: (127,
            // 127, 127) sums to 381 and is ink, (128, 128, 128) sums to 384 and is paper. Pixels
            // less than half opaque are paper whatever their colour.
            const bool dark = qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 383;
            mask.bits.push_back(dark && qAlpha(pixel) >= 128 ? 1 : 0);
        }
    }
    return mask;
}

QImage pictureOfMask(const DoodleMask& mask) {
    // Set bits become black and the others white, with no alpha, as the picture put on the
    // clipboard.
    QImage picture(mask.width, mask.height, QImage::Format_RGB32);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x)
            picture.setPixel(x, y, mask.isSet(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return picture;
}

// The picture as it is shown under the doodle: its own pixels, smaller
// where it is very large.
QImage referenceImage(const Picture& picture) {
    const PictureView view = picture.view();
    // The QImage only wraps the picture's own bits; copy and scaled both make an image of its own,
    // which is needed because the Picture is a local of openReference.
    const QImage pixels(view.bits, view.width, view.height, static_cast<qsizetype>(view.bytesPerLine),
                        QImage::Format_ARGB32);
    if (view.width <= kLargestReference && view.height <= kLargestReference) return pixels.copy();
    // Larger pictures are scaled to fit within a square of kLargestReference keeping their shape:
    // 8192 x 2048 becomes 4096 x 1024.
    return pixels.scaled(kLargestReference, kLargestReference, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The default m_askDiscard; reject closes the window only when this returns true.
bool askToDiscardEdits(QWidget* editor) {
    return askToDiscard(editor, windowText(windowTexts::kDiscardEdits), windowText(windowTexts::kDiscard),
                        windowText(windowTexts::kKeepEditing));
}

// At zoom 4 the canvas is four times the doodle's width and height.
QSize canvasSizeAt(int zoom) { return {kDoodleWidth * zoom, kDoodleHeight * zoom}; }

}  // namespace

DoodleEditor::DoodleEditor(const Doodle& doodle, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_session(doodle),
      m_ownPrompts(std::make_unique<QtPrompts>(this)),
      m_prompts(m_ownPrompts.get()),
      m_askDiscard(askToDiscardEdits) {
    setWindowTitle(windowText(windowTexts::kEditorTitle));
    setModal(true);

    // The canvas comes first: createActions reads whether it shows the grid, and the reference row
    // connects to it.
    m_canvas = new DoodleCanvas(m_session, this);
    createActions();
    QToolBar* toolBar = createToolBar();
    QWidget* optionsRow = createOptionsRow();
    // Built after the actions, since the check box takes its tip from the ToggleReference action.
    m_referenceRow = createReferenceRow();

    m_scroll = new CanvasView(this);
    m_scroll->setObjectName(QStringLiteral("view"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAlignment(Qt::AlignCenter);
    // Under the canvas, as the paper round a drawing is.
    m_scroll->setBackgroundRole(QPalette::Dark);

    // The real-size view shows the canvas's raster by reference, so the canvas must exist first.
    m_realSize = new RealSizeView(m_canvas->raster(), this);
    m_pointerLabel = new QLabel(this);
    m_pointerLabel->setObjectName(QStringLiteral("pointer"));
    // Of a fixed width, so that the text changing on every mouse move never
    // lays out the window again.
    m_pointerLabel->setFixedWidth(
        fontMetrics().horizontalAdvance(windowText(windowTexts::kPointerAt).arg(191).arg(63)) + 8);
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("zoomShown"));
    // Of a fixed width, as the pointer label is, measured with the text for zoom 32.
    m_zoomLabel->setFixedWidth(fontMetrics().horizontalAdvance(windowText(windowTexts::kZoomShown).arg(32)) + 8);
    auto* ok = new QPushButton(windowText(windowTexts::kOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(windowText(windowTexts::kCancel), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Return belongs to the editor: it places a text before it closes the window.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // The real size below the canvas, where it takes no width from it.
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(windowText(windowTexts::kRealSize), this));
    statusRow->addWidget(m_realSize);
    statusRow->addSpacing(12);
    statusRow->addWidget(m_pointerLabel);
    statusRow->addWidget(m_zoomLabel);
    statusRow->addStretch();
    statusRow->addWidget(ok, 0, Qt::AlignBottom);
    statusRow->addWidget(cancel, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(optionsRow);
    layout->addWidget(m_referenceRow);
    // A stretch of 1 gives the scroll view all the height the other rows leave.
    layout->addWidget(m_scroll, 1);
    layout->addLayout(statusRow);

    connect(ok, &QPushButton::clicked, this, &DoodleEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &DoodleEditor::reject);
    // After any change of the doodle the real-size view repaints and undo and redo are enabled as
    // the session allows.
    connect(m_canvas, &DoodleCanvas::changed, this, [this] {
        m_realSize->update();
        showSteps();
    });
    // After a drag the whole window follows the session: canvas, steps, checked tool and options.
    connect(m_canvas, &DoodleCanvas::dragEnded, this, &DoodleEditor::edited);
    connect(m_canvas, &DoodleCanvas::pointerMoved, this, &DoodleEditor::showPointer);
    connect(m_canvas, &DoodleCanvas::zoomChanged, this, &DoodleEditor::showZoom);
    connect(m_canvas, &DoodleCanvas::zoomRequested, this,
            [this](int zoom, QPoint anchor) { zoomTo(zoom, anchor + m_canvas->pos()); });
    connect(m_canvas, &DoodleCanvas::panRequested, this, &DoodleEditor::panBy);
    connect(m_canvas, &DoodleCanvas::referenceMoved, this, [this](QPoint by) {
        // A drag of the picture means nothing once the picture is removed.
        if (!m_reference) return;
        m_reference->moveBy(by.x(), by.y());
        m_canvas->update();
    });
    connect(m_canvas, &DoodleCanvas::textClicked, this, &DoodleEditor::beginText);
    // Dragged left, a long text shows what was cut beyond the doodle.
    connect(m_canvas, &DoodleCanvas::pendingTextMoved, this, &DoodleEditor::renderPendingText);

    // Brings the checked tool, the undo actions and the options row in line with the session
    // before the window shows.
    edited();
    // The screen of the owner, or the primary one with no owner, decides the starting zoom and
    // place.
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    fitToScreenArea(screen->availableGeometry());
    // The label and the grid action are set for the zoom fitToScreenArea chose.
    showZoom(m_canvas->zoom());
    m_canvas->setFocus();
}

DoodleEditor::~DoodleEditor() = default;

void DoodleEditor::createActions() {
    m_tools = new QActionGroup(this);
    // One checkable action per tool, in the table's order; the group lets only one be checked. The
    // tool is kept in the action's data as an int, which selectTool and edited read back.
    for (std::size_t i = 0; i < std::size(kEditTools); ++i) {
        const EditToolEntry& tool = kEditTools[i];
        const ToolFace& face = rowOf(kToolFaces, tool.tool, &ToolFace::tool);
        const QString name = windowText(face.text);
        // A tool's shortcut is a single key.
        const QString key(QLatin1Char(tool.key));
        auto* action = new QAction(toolIcon(face), name, m_tools);
        action->setObjectName(QLatin1String(tool.id));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(key));
        action->setToolTip(windowText(windowTexts::kWithKey).arg(name, key));
        action->setData(static_cast<int>(tool.tool));
        // Added to the dialog as well, so its key works anywhere in the window.
        addAction(action);
        m_toolActions[i] = action;
    }
    connect(m_tools, &QActionGroup::triggered, this, &DoodleEditor::selectTool);

    for (std::size_t i = 0; i < std::size(kEditCommands); ++i) {
        const EditCommandEntry& command = kEditCommands[i];
        const CommandFace& face = rowOf(kCommandFaces, command.command, &CommandFace::command);
        // The table's keys are parsed in portable text and may give more than one sequence.
        QAction* action =
            addCommand(face.text, QKeySequence::listFromString(QLatin1String(command.keys), QKeySequence::PortableText),
                       command.id);
        // The command is captured by value for each action.
        connect(action, &QAction::triggered, this, [this, which = command.command] { runCommand(which); });
        m_commandActions[i] = action;
    }
    QAction* grid = commandAction(EditCommand::ToggleGrid);
    grid->setCheckable(true);
    grid->setChecked(m_canvas->gridShown());
    // Down while the pointer places the lines; its tip says how.
    QAction* placeMirror = commandAction(EditCommand::PlaceMirror);
    placeMirror->setCheckable(true);
    placeMirror->setToolTip(
        windowText(windowTexts::kWithKey)
            .arg(windowText(windowTexts::kPlaceMirrorTip), placeMirror->shortcut().toString(QKeySequence::NativeText)));

    // Opening a reference picture is an action of the window alone, not a command of the session.
    m_openReference = new QAction(windowText(windowTexts::kOpenReference), this);
    m_openReference->setObjectName(QStringLiteral("openReference"));
    m_openReference->setToolTip(windowText(windowTexts::kOpenReferenceTip));
    connect(m_openReference, &QAction::triggered, this, &DoodleEditor::chooseReference);
}

QToolBar* DoodleEditor::createToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(24, 24));
    for (QAction* tool : m_toolActions) toolBar->addAction(tool);
    // A separator before each group, and the commands of group 1 to 4 in the table's order; group
    // 0 is never added.
    for (int group = 1; group <= kToolBarGroups; ++group) {
        toolBar->addSeparator();
        for (std::size_t i = 0; i < std::size(kEditCommands); ++i) {
            if (rowOf(kCommandFaces, kEditCommands[i].command, &CommandFace::command).toolBarGroup == group) {
                toolBar->addAction(m_commandActions[i]);
            }
        }
    }
    toolBar->addSeparator();
    toolBar->addAction(m_openReference);
    return toolBar;
}

QWidget* DoodleEditor::createOptionsRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("options"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes a container for one set of options, stores it through the reference given, and returns
    // its layout.
    const auto group = [row](QWidget*& container) {
        container = new QWidget(row);
        auto* inside = new QHBoxLayout(container);
        inside->setContentsMargins(0, 0, 0, 0);
        return inside;
    };
    const auto toggle = [](QWidget* parent, const QString& text, const char* objectName) {
        auto* button = new QToolButton(parent);
        button->setObjectName(QLatin1String(objectName));
        button->setText(text);
        button->setCheckable(true);
        button->setAutoRaise(true);
        return button;
    };

    m_colours = new ColourSwatch(
        m_session, [this] { runCommand(EditCommand::SwapColours); }, row);
    m_colours->setToolTip(windowText(windowTexts::kColoursTip));

    QHBoxLayout* brush = group(m_brushOptions);
    brush->addWidget(new QLabel(windowText(windowTexts::kBrush), m_brushOptions));
    m_brushSize = new QSpinBox(m_brushOptions);
    m_brushSize->setObjectName(QStringLiteral("brushSize"));
    m_brushSize->setRange(kSmallestBrush, kLargestBrush);
    m_brushSize->setSuffix(windowText(windowTexts::kPixelsSuffix));
    m_brushSize->setToolTip(windowText(windowTexts::kBrushSizeTip));
    brush->addWidget(m_brushSize);
    // Each button's id is a BrushShape value, so showToolOptions can find the button to check by
    // the shape.
    m_brushShapes = new QButtonGroup(this);
    for (const BrushShapeFace& face : kBrushShapeFaces) {
        QToolButton* button = toggle(m_brushOptions, windowText(face.text),
                                     face.shape == BrushShape::Square ? "brushSquare" : "brushRound");
        button->setIcon(brushIcon(face.shape));
        button->setToolTip(windowText(face.text));
        m_brushShapes->addButton(button, static_cast<int>(face.shape));
        brush->addWidget(button);
    }

    QHBoxLayout* patterns = group(m_patternOptions);
    patterns->setSpacing(0);
    patterns->addWidget(new QLabel(windowText(windowTexts::kPattern), m_patternOptions));
    patterns->addSpacing(4);
    m_patterns = new QButtonGroup(this);
    for (std::size_t i = 0; i < std::size(kDrawPatterns); ++i) {
        const DrawPattern& pattern = kDrawPatterns[i];
        // A pattern's id in the group is its index in kDrawPatterns, the value kept in the
        // options.
        QToolButton* button = toggle(m_patternOptions, QString(), (QByteArray("pattern:") + pattern.id).constData());
        button->setIcon(patternIcon(pattern));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(userText(pattern.name));
        m_patterns->addButton(button, static_cast<int>(i));
        patterns->addWidget(button);
    }

    m_filled = new QCheckBox(windowText(windowTexts::kFilled), row);
    m_filled->setObjectName(QStringLiteral("filled"));
    m_textOptions = createTextOptions(row);

    m_mirrorLeftRight = toggle(row, windowText(windowTexts::kMirrorLeftRight), "mirrorLeftRight");
    m_mirrorTopBottom = toggle(row, windowText(windowTexts::kMirrorTopBottom), "mirrorTopBottom");
    m_mirrorLeftRight->setToolTip(windowText(windowTexts::kMirrorLeftRightTip));
    m_mirrorTopBottom->setToolTip(windowText(windowTexts::kMirrorTopBottomTip));
    auto* placeMirror = new QToolButton(row);
    placeMirror->setObjectName(QStringLiteral("placeMirrorButton"));
    placeMirror->setDefaultAction(commandAction(EditCommand::PlaceMirror));
    placeMirror->setAutoRaise(true);
    m_placeMirror = placeMirror;

    layout->addWidget(m_colours);
    layout->addSpacing(8);
    // showToolOptions shows only the groups the current tool uses.
    for (QWidget* options : {m_brushOptions, m_patternOptions, static_cast<QWidget*>(m_filled), m_textOptions}) {
        layout->addWidget(options);
    }
    layout->addStretch();
    layout->addWidget(m_mirrorLeftRight);
    layout->addWidget(m_mirrorTopBottom);
    layout->addWidget(m_placeMirror);

    // Each widget changes its one field of a copy of the session's options; changeOptions hands
    // the copy back and refreshes the row.
    connect(m_brushSize, &QSpinBox::valueChanged, this,
            [this](int size) { changeOptions([size](ToolOptions& o) { o.brushSize = size; }); });
    connect(m_brushShapes, &QButtonGroup::idClicked, this, [this](int shape) {
        changeOptions([shape](ToolOptions& o) { o.brushShape = static_cast<BrushShape>(shape); });
    });
    connect(m_patterns, &QButtonGroup::idClicked, this,
            [this](int pattern) { changeOptions([pattern](ToolOptions& o) { o.pattern = pattern; }); });
    connect(m_filled, &QCheckBox::toggled, this,
            [this](bool filled) { changeOptions([filled](ToolOptions& o) { o.filled = filled; }); });
    connect(m_mirrorLeftRight, &QAbstractButton::toggled, this,
            [this](bool on) { changeOptions([on](ToolOptions& o) { o.mirrorLeftRight = on; }); });
    connect(m_mirrorTopBottom, &QAbstractButton::toggled, this,
            [this](bool on) { changeOptions([on](ToolOptions& o) { o.mirrorTopBottom = on; }); });
    return row;
}

QWidget* DoodleEditor::createTextOptions(QWidget* row) {
    // The text's settings, used by the text tool, as the user last had them.
    auto* options = new QWidget(row);
    const auto settings = userSettings();
    m_font = new TextFontBox(options);
    m_font->setObjectName(QStringLiteral("textFont"));
    m_textSize = new QSpinBox(options);
    m_textSize->setObjectName(QStringLiteral("textSize"));
    m_textSize->setRange(kDoodleTextSmallest, kDoodleTextLargest);
    // Without a remembered size, 12 pixels.
    m_textSize->setValue(settings->value(kTextSizeKey, 12).toInt());
    m_textSize->setSuffix(windowText(windowTexts::kPixelsSuffix));
    m_bold = new QCheckBox(windowText(windowTexts::kBold), options);
    m_bold->setObjectName(QStringLiteral("textBold"));
    m_bold->setChecked(settings->value(kTextBoldKey, false).toBool());
    m_font->governSize(m_textSize, m_bold);
    // Chosen after the boxes it governs, so that a remembered pixel font
    // brings the size box to its own sizes.
    const QString font = settings->value(kTextFontKey).toString();
    // With no remembered font, the default family for doodle text.
    m_font->setChoice(font.isEmpty() ? defaultDoodleTextFamily() : font);
    m_text = new QLineEdit(options);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setPlaceholderText(windowText(windowTexts::kTypeTextHint));
    // Wide enough to show the whole hint.
    m_text->setMinimumWidth(fontMetrics().horizontalAdvance(m_text->placeholderText()) + 16);
    auto* textRow = new QHBoxLayout(options);
    textRow->setContentsMargins(0, 0, 0, 0);
    textRow->addWidget(new QLabel(windowText(windowTexts::kFont), options));
    textRow->addWidget(m_font);
    textRow->addWidget(new QLabel(windowText(windowTexts::kSize), options));
    textRow->addWidget(m_textSize);
    textRow->addWidget(m_bold);
    textRow->addWidget(m_text, 1);
    // The pending text is redrawn on every character typed.
    connect(m_text, &QLineEdit::textChanged, this, &DoodleEditor::renderPendingText);
    // A change of style is saved at once and the pending text redrawn in it.
    const auto styleChanged = [this] {
        rememberTextStyle();
        renderPendingText();
    };
    connect(m_font, &TextFontBox::choiceChanged, this, styleChanged);
    connect(m_textSize, &QSpinBox::valueChanged, this, styleChanged);
    connect(m_bold, &QCheckBox::toggled, this, styleChanged);
    return options;
}

void DoodleEditor::rememberTextStyle() const {
    // Written as the user changes them, so a later editor opens with them even if this one is
    // cancelled.
    const auto settings = userSettings();
    settings->setValue(kTextFontKey, m_font->choice());
    settings->setValue(kTextSizeKey, m_textSize->value());
    settings->setValue(kTextBoldKey, m_bold->isChecked());
}

QWidget* DoodleEditor::createReferenceRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("referenceOptions"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons take no focus and are never default, so clicking one leaves the keys with the
    // canvas and Return is not caught by them.
    const auto button = [row](const char* text, const char* objectName) {
        auto* button = new QPushButton(windowText(text), row);
        button->setObjectName(QLatin1String(objectName));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_referenceShown = new QCheckBox(windowText(windowTexts::kShowReference), row);
    m_referenceShown->setObjectName(QStringLiteral("referenceShown"));
    m_referenceShown->setToolTip(commandAction(EditCommand::ToggleReference)->toolTip());
    m_referenceShown->setFocusPolicy(Qt::NoFocus);
    m_referenceOpacity = new QSlider(Qt::Horizontal, row);
    m_referenceOpacity->setObjectName(QStringLiteral("referenceOpacity"));
    // The slider's ends are the reference's own bounds of opacity.
    m_referenceOpacity->setRange(ReferencePicture::kMinOpacity, ReferencePicture::kMaxOpacity);
    m_referenceOpacity->setFixedWidth(100);
    m_referenceOpacity->setFocusPolicy(Qt::NoFocus);
    m_referenceZoom = new QSlider(Qt::Horizontal, row);
    m_referenceZoom->setObjectName(QStringLiteral("referenceZoom"));
    m_referenceZoom->setRange(kZoomRange.minimum, kZoomRange.maximum);
    m_referenceZoom->setFixedWidth(140);
    m_referenceZoom->setFocusPolicy(Qt::NoFocus);
    m_referenceZoomLabel = new QLabel(row);
    // Wide enough for the widest zoom text it is measured with, so the row does not move as the
    // zoom changes.
    m_referenceZoomLabel->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("1000.00%")) + 6);
    auto* zoomReset = button(windowTexts::kZoomReset, "referenceZoomReset");
    auto* move = new QToolButton(row);
    move->setObjectName(QStringLiteral("referenceMove"));
    move->setText(windowText(windowTexts::kMoveReference));
    move->setToolTip(windowText(windowTexts::kMoveReferenceTip));
    move->setCheckable(true);
    m_referenceMove = move;
    auto* moveReset = button(windowTexts::kMoveReset, "referenceMoveReset");
    auto* remove = button(windowTexts::kRemoveReference, "referenceRemove");

    layout->addWidget(m_referenceShown);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(windowText(windowTexts::kOpacity), row));
    layout->addWidget(m_referenceOpacity);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(windowText(windowTexts::kZoom), row));
    layout->addWidget(m_referenceZoom);
    layout->addWidget(m_referenceZoomLabel);
    layout->addWidget(zoomReset);
    layout->addSpacing(8);
    layout->addWidget(move);
    layout->addWidget(moveReset);
    layout->addStretch();
    layout->addWidget(remove);
    // Shown from the start, so that a picture opened takes no room from the
    // canvas; usable once there is one.
    row->setEnabled(false);

    // Each change goes through changeReference, which shows the picture's values again afterwards.
    connect(m_referenceShown, &QCheckBox::toggled, this,
            [this](bool shown) { changeReference([shown](ReferencePicture& r) { r.setShown(shown); }); });
    connect(m_referenceOpacity, &QSlider::valueChanged, this,
            [this](int opacity) { changeReference([opacity](ReferencePicture& r) { r.setOpacity(opacity); }); });
    // As the options dialog's zoom slider: every change by the user, none
    // set by the program.
    connect(m_referenceZoom, &QSlider::actionTriggered, this, [this] {
        // sliderPosition is read because at actionTriggered the slider's value has not yet moved
        // to it.
        changeReference([this](ReferencePicture& r) { r.setZoomPosition(m_referenceZoom->sliderPosition()); });
    });
    connect(zoomReset, &QPushButton::clicked, this,
            [this] { changeReference([](ReferencePicture& r) { r.resetZoom(); }); });
    connect(moveReset, &QPushButton::clicked, this,
            [this] { changeReference([](ReferencePicture& r) { r.resetMove(); }); });
    // Moving the picture is a mode of the canvas, switched by the button directly.
    connect(move, &QToolButton::toggled, m_canvas, &DoodleCanvas::setMovingReference);
    connect(remove, &QPushButton::clicked, this, [this] {
        // The canvas lets go of both pointers before the ReferencePicture and the image they point
        // to are destroyed.
        m_canvas->setReference(nullptr, nullptr);
        m_reference.reset();
        m_referencePicture = QImage();
        // Unchecked so that the next picture opened does not start in move mode.
        m_referenceMove->setChecked(false);
        m_referenceRow->setEnabled(false);
    });
    return row;
}

QAction* DoodleEditor::addCommand(const char* text, const QList<QKeySequence>& keys, const char* objectName) {
    // A command without a name gets an empty text.
    const QString name = text != nullptr ? windowText(text) : QString();
    auto* action = new QAction(name, this);
    if (objectName != nullptr) action->setObjectName(QLatin1String(objectName));
    action->setShortcuts(keys);
    if (!keys.isEmpty()) {
        // The tip shows the first of the keys, in the platform's own spelling.
        action->setToolTip(
            windowText(windowTexts::kWithKey).arg(name, keys.constFirst().toString(QKeySequence::NativeText)));
    }
    // Added to the dialog, so its keys work whether or not it is on the tool bar.
    addAction(action);
    return action;
}

QAction* DoodleEditor::commandAction(EditCommand command) const {
    // A linear search; nullptr for a command not in the table.
    for (std::size_t i = 0; i < std::size(kEditCommands); ++i) {
        if (kEditCommands[i].command == command) return m_commandActions[i];
    }
    return nullptr;
}

void DoodleEditor::runCommand(EditCommand command) {
    switch (command) {
        // Clipboard, zoom, grid and reference commands are the window's own; the rest go to the
        // session.
        case EditCommand::Copy: copySelection(); return;
        case EditCommand::Cut: cutSelection(); return;
        case EditCommand::Paste: pasteSelection(); return;
        case EditCommand::Place: pressReturn(); return;
        case EditCommand::Escape: pressEscape(); return;
        case EditCommand::ZoomIn: zoomAboutMiddle(nextZoomIn(m_canvas->zoom())); return;
        case EditCommand::ZoomOut: zoomAboutMiddle(nextZoomOut(m_canvas->zoom())); return;
        case EditCommand::ZoomFit: {
            // The room the view has with no scroll bars, the most the canvas can take.
            const QSize room = m_scroll->maximumViewportSize();
            zoomAboutMiddle(fitZoom(room.width(), room.height()));
            return;
        }
        case EditCommand::ToggleGrid:
            m_canvas->setGridShown(!m_canvas->gridShown());
            // The check follows what the canvas reports, not what was asked of it.
            commandAction(EditCommand::ToggleGrid)->setChecked(m_canvas->gridShown());
            return;
        case EditCommand::ToggleReference: toggleReference(); return;
        case EditCommand::SwapColours:
        case EditCommand::BrushSmaller:
        case EditCommand::BrushLarger:
            // These change only the options, so only the options row and swatch need showing
            // again.
            m_session.run(command);
            showToolOptions();
            return;
        default:
            m_session.run(command);
            // Moved by a key, a long text shows what was cut beyond the doodle.
            if (m_session.pendingText()) renderPendingText();
            // Any other command may change the doodle, the selection or the tool, so everything is
            // brought up to date.
            edited();
    }
}

void DoodleEditor::showSteps() {
    commandAction(EditCommand::Undo)->setEnabled(m_session.canUndo());
    commandAction(EditCommand::Redo)->setEnabled(m_session.canRedo());
}

void DoodleEditor::edited() {
    // The canvas first, so the changed area is repainted before the rest of the window follows.
    m_canvas->showChanges();
    showSteps();
    // The session may have changed the tool itself: a paste chooses the
    // select tool.
    for (QAction* tool : m_toolActions) {
        // setChecked does not emit triggered, so checking the session's tool here never calls
        // selectTool again.
        if (tool->data().toInt() == static_cast<int>(m_session.tool()) && !tool->isChecked()) tool->setChecked(true);
    }
    showToolOptions();
}

void DoodleEditor::showToolOptions() {
    const ToolOptions& options = m_session.options();
    const EditToolEntry& tool = toolEntry(m_session.tool());
    // Each set of options shows only for a tool that uses it.
    m_brushOptions->setVisible(takesBrush(tool));
    m_patternOptions->setVisible(takesPattern(tool));
    m_filled->setVisible(tool.fillable);
    m_textOptions->setVisible(tool.stroke == ToolStroke::Text);
    {
        // Blocked so that setting the session's values does not send them back through
        // changeOptions. The button groups need no blocking: idClicked comes only from clicks.
        const QSignalBlocker quietSize(m_brushSize);
        const QSignalBlocker quietFilled(m_filled);
        const QSignalBlocker quietLeftRight(m_mirrorLeftRight);
        const QSignalBlocker quietTopBottom(m_mirrorTopBottom);
        m_brushSize->setValue(options.brushSize);
        m_brushShapes->button(static_cast<int>(options.brushShape))->setChecked(true);
        m_patterns->button(options.pattern)->setChecked(true);
        m_filled->setChecked(options.filled);
        m_mirrorLeftRight->setChecked(options.mirrorLeftRight);
        m_mirrorTopBottom->setChecked(options.mirrorTopBottom);
    }
    QAction* placeMirror = commandAction(EditCommand::PlaceMirror);
    // The place-mirror button is enabled only when the session allows placing, and stays down
    // while placing goes on.
    placeMirror->setEnabled(m_session.canPlaceMirror());
    placeMirror->setChecked(m_session.placingMirror());
    m_colours->update();
    m_canvas->showOptions();
}

void DoodleEditor::changeOptions(const std::function<void(ToolOptions&)>& change) {
    // The whole options are copied, changed and set back, so one field changes at a time.
    ToolOptions options = m_session.options();
    change(options);
    m_session.setOptions(options);
    showToolOptions();
    // Back to drawing after a click in the row.
    m_canvas->setFocus();
}

void DoodleEditor::selectTool(QAction* action) {
    // The tool comes back from the action's data, set in createActions.
    m_session.setTool(static_cast<EditTool>(action->data().toInt()));
    edited();
}

void DoodleEditor::beginText() {
    renderPendingText();
    // Typed there, through the input method where there is one.
    m_text->setFocus();
}

// On failure a message is shown and no mask comes back, so callers can keep the text pending.
std::optional<DoodleMask> DoodleEditor::renderText(DoodlePoint at) {
    try {
        // Only what can fall on the doodle, however long the text.
        return m_font->render(m_text->text(), kDoodleWidth - at.x);
    } catch (const std::bad_alloc&) {
        QMessageBox box(QMessageBox::NoIcon, executableBaseName(), userText(kNoMemoryForText), QMessageBox::Ok, this);
        box.exec();
        return std::nullopt;
    }
}

void DoodleEditor::renderPendingText() {
    const auto& text = m_session.pendingText();
    // With no pending text there is nothing to render.
    if (!text) return;
    // A failed render leaves an empty mask, so no stale text is shown.
    m_session.setTextMask(renderText(text->at).value_or(DoodleMask{}));
    m_canvas->showChanges();
}

bool DoodleEditor::commitText() {
    // Rendered again at the pending text's place, so the mask placed is the current one.
    const auto mask = renderText(m_session.pendingText()->at);
    // On failure the text and the typed words stay as they are, and accept keeps the window open.
    if (!mask) return false;
    m_session.setTextMask(*mask);
    m_session.placeText();
    m_text->clear();
    edited();
    // Focus leaves the text box for the canvas again, so keys draw and run commands.
    m_canvas->setFocus();
    return true;
}

void DoodleEditor::showPointer(std::optional<DoodlePoint> pixel) {
    // Off the doodle the label is emptied.
    m_pointerLabel->setText(pixel ? windowText(windowTexts::kPointerAt).arg(pixel->x).arg(pixel->y) : QString());
}

void DoodleEditor::showZoom(int zoom) {
    m_zoomLabel->setText(windowText(windowTexts::kZoomShown).arg(zoom));
    // Below it no grid is drawn, and the button says so.
    commandAction(EditCommand::ToggleGrid)->setEnabled(zoom >= kGridFromZoom);
}

QMargins DoodleEditor::expectedFrameMargins() const {
    // Before the window has been shown it has no frame yet and both rectangles are the same; the
    // usual frame is a guess for then.
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    if (frame == inside) return kUsualFrame;
    // The frame's width on each side: a frame at (100, 69) round an inside at (108, 100) gives 8
    // to the left and 31 on top.
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

void DoodleEditor::fitToScreenArea(QRect area) {
    const QMargins frame = expectedFrameMargins();
    const QSize room = area.size().shrunkBy(frame);
    // Across, the canvas needs the margins beside it; the rows above may be
    // wider, and then keep the rest of their buttons behind an arrow. Down,
    // it needs all the rows, as the layout has them with the whole canvas.
    const QMargins margins = layout()->contentsMargins();
    const int beside = margins.left() + margins.right() + 2 * m_scroll->frameWidth();
    // Down from the largest zoom, the first at which the canvas fits across and the whole dialog
    // fits down is taken; if none fits, the loop stops at kMinZoom.
    int zoom = kMaxZoom;
    for (; zoom > kMinZoom; --zoom) {
        m_scroll->setViewportHint(canvasSizeAt(zoom));
        // Invalidated so that sizeHint is worked out again with the new viewport hint.
        layout()->invalidate();
        if (canvasSizeAt(zoom).width() + beside <= room.width() && sizeHint().height() <= room.height()) break;
    }
    m_scroll->setViewportHint(canvasSizeAt(zoom));
    layout()->invalidate();
    m_canvas->setZoom(zoom);
    // Never larger than the room, so the window cannot grow off the area later.
    setMaximumSize(room);
    resize(sizeHint().boundedTo(room));

    // Over the owner's middle, or the area's, and inside the area.
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    // The placed rectangle includes the frame, centred on the owner's window or on the area, then
    // moved back inside the area.
    QRect placed(QPoint(), size().grownBy(frame));
    placed.moveCenter(owner != nullptr ? owner->frameGeometry().center() : area.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.left() + area.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.top() + area.height() - placed.height()));
    move(placed.topLeft());
}

void DoodleEditor::zoomTo(int zoom, QPoint anchor) {
    // The canvas's place in the viewport before the zoom, which zoomAbout works from.
    const ViewPlacement before{m_canvas->zoom(), m_canvas->x(), m_canvas->y()};
    m_canvas->setZoom(zoom);
    // The scroll area has taken the canvas's new size and set its bars'
    // ranges for the view it will have; the view is the canvas less them.
    QScrollBar* across = m_scroll->horizontalScrollBar();
    QScrollBar* down = m_scroll->verticalScrollBar();
    // With a scroll bar the view is the canvas less the bar's range: a canvas 1000 wide with a
    // range of 400 is seen 600 wide. Without one, the whole viewport.
    const QSize view(across->maximum() > 0 ? m_canvas->width() - across->maximum() : m_scroll->viewport()->width(),
                     down->maximum() > 0 ? m_canvas->height() - down->maximum() : m_scroll->viewport()->height());
    const ViewPlacement after =
        zoomAbout(before, m_canvas->zoom(), anchor.x(), anchor.y(), view.width(), view.height());
    // The canvas's new offset is negative when scrolled, so the bars take its negation.
    across->setValue(-after.x);
    down->setValue(-after.y);
}

void DoodleEditor::zoomAboutMiddle(int zoom) {
    // The middle of the viewport as it is.
    const QSize view = m_scroll->viewport()->size();
    zoomTo(zoom, QPoint(view.width() / 2, view.height() / 2));
}

void DoodleEditor::panBy(QPoint by) {
    QScrollBar* across = m_scroll->horizontalScrollBar();
    QScrollBar* down = m_scroll->verticalScrollBar();
    // The bars move opposite to the pan: content dragged 10 pixels right lowers the value by 10.
    across->setValue(across->value() - by.x());
    down->setValue(down->value() - by.y());
}

void DoodleEditor::chooseReference() {
    // The folder last used for pictures, remembered after a choice.
    const auto path = m_prompts->askOpenFileName(pictureFileFilters(), m_folders.folderFor(FileKind::PictureToImport));
    if (!path) return;
    m_folders.remember(FileKind::PictureToImport, *path);
    openReference(*path);
}

void DoodleEditor::openReference(const std::filesystem::path& path) {
    Picture picture;
    if (!loadPictureFile(*m_prompts, path, openExistingFileOrThrow, picture)) return;
    // The image is taken before the Picture, a local, goes away.
    m_referencePicture = referenceImage(picture);
    // The ReferencePicture is sized by the picture's own size, not by the image, which may have
    // been scaled down.
    m_reference.emplace(picture.width(), picture.height());
    // The canvas gets pointers to members of the dialog, which live as long as it.
    m_canvas->setReference(&*m_reference, &m_referencePicture);
    m_referenceRow->setEnabled(true);
    showReference();
}

void DoodleEditor::showReference() {
    if (!m_reference) return;
    {
        const QSignalBlocker quietShown(m_referenceShown);
        const QSignalBlocker quietOpacity(m_referenceOpacity);
        m_referenceShown->setChecked(m_reference->shown());
        m_referenceOpacity->setValue(m_reference->opacity());
        // The zoom slider needs no blocking: only actionTriggered is connected, and setValue does
        // not emit it.
        m_referenceZoom->setValue(m_reference->zoomPosition());
    }
    m_referenceZoomLabel->setText(QString::fromStdString(m_reference->zoomLabel()));
    m_canvas->update();
}

void DoodleEditor::changeReference(const std::function<void(ReferencePicture&)>& change) {
    // With no picture open, the row's changes are ignored.
    if (!m_reference) return;
    change(*m_reference);
    showReference();
}

void DoodleEditor::toggleReference() {
    if (!m_reference) {
        // With no picture, the toggle asks for one instead.
        chooseReference();
        return;
    }
    m_reference->setShown(!m_reference->shown());
    showReference();
}

void DoodleEditor::pressReturn() {
    // A pending text comes first, then a focused push button, and only then does Return close the
    // window.
    if (m_session.pendingText()) {
        commitText();
    } else if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
    } else {
        accept();
    }
}

void DoodleEditor::pressEscape() {
    // Read before the session runs Escape, to tell whether Escape removed the pending text.
    const bool text = m_session.pendingText().has_value();
    // The drag, the text or the selection goes first; only with none of
    // them does Escape leave.
    if (!m_session.run(EditCommand::Escape)) {
        reject();
        return;
    }
    // The text was given up: the typed words go and the keys return to the canvas.
    if (text && !m_session.pendingText()) {
        m_text->clear();
        m_canvas->setFocus();
    }
    edited();
}

// The session's copied pixels go to the clipboard as a black and white picture.
void DoodleEditor::copySelection() { QGuiApplication::clipboard()->setImage(pictureOfMask(m_session.copied())); }

void DoodleEditor::cutSelection() {
    if (!m_session.selection()) return;
    // Copied before the session clears it, while the pixels are still there.
    copySelection();
    m_session.cut();
    edited();
}

void DoodleEditor::pasteSelection() {
    const QImage picture = QGuiApplication::clipboard()->image();
    // A clipboard holding no picture pastes nothing.
    if (picture.isNull()) return;
    m_session.paste(maskOfPicture(picture));
    edited();
}

void DoodleEditor::accept() {
    // A text that cannot be drawn keeps the editor open, the text in place.
    if (m_session.pendingText() && !commitText()) return;
    QDialog::accept();
}

void DoodleEditor::reject() {
    // With no changes the window closes without asking; QDialog's close button also comes here.
    if (m_session.changed() && !m_askDiscard(this)) return;
    QDialog::reject();
}

}  // namespace varnel
