#include "DoodleEditor.hpp"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "DoodleCanvas.hpp"
#include "DoodleText.hpp"
#include "QtPrompts.hpp"
#include "Translations.hpp"
#include "WindowTexts.hpp"
#include "ApplicationNames.hpp"
#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

// Room the editor takes beside and below its canvas: the real-size view and
// margins across, the tool bar, the text's settings and the buttons down.
constexpr QSize kAroundCanvas(kDoodleWidth + 90, 200);
constexpr int kLargestFittingZoom = 8;

// The doodle at its real size, one screen pixel per pixel, in a red frame as
// the main window shows it.
class RealSizeView : public QWidget {
public:
    RealSizeView(const QImage& raster, QWidget* parent) : QWidget(parent), m_raster(raster) {
        setObjectName(QStringLiteral("realSize"));
        setFixedSize(kDoodleWidth + 2, kDoodleHeight + 2);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 0, 0));
        painter.drawImage(1, 1, m_raster);
    }

private:
    const QImage& m_raster;
};

// The window's face of the session's tools and commands.
//   tool, name, icon drawn by the same rules as the doodle on a 12 x 12 grid
struct ToolFace {
    EditTool tool;
    const char* text;
    void (*drawIcon)(Doodle& art);
};

const ToolFace kToolFaces[] = {
    {EditTool::Pencil, windowTexts::kPencil,
     [](Doodle& art) {
         drawLine(art, {1, 10}, {9, 2}, 1);
         drawLine(art, {2, 10}, {10, 2}, 1);
         drawLine(art, {1, 9}, {9, 1}, 1);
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
//   the view's (the window's own actions, not the session's)
struct CommandFace {
    EditCommand command;
    const char* text;
    int toolBarGroup;
    bool view = false;
};

const CommandFace kCommandFaces[] = {
    {EditCommand::Invert, windowTexts::kInvertDoodle, 1},
    {EditCommand::FlipHorizontal, windowTexts::kFlipHorizontal, 1},
    {EditCommand::FlipVertical, windowTexts::kFlipVertical, 1},
    {EditCommand::Clear, windowTexts::kClear, 1},
    {EditCommand::Undo, windowTexts::kUndo, 2},
    {EditCommand::Redo, windowTexts::kRedo, 2},
    {EditCommand::Delete, windowTexts::kDelete, 0},
    {EditCommand::Copy, windowTexts::kCopy, 0},
    {EditCommand::Cut, windowTexts::kCut, 0},
    {EditCommand::Paste, windowTexts::kPaste, 0},
    {EditCommand::MoveLeft, nullptr, 0},
    {EditCommand::MoveRight, nullptr, 0},
    {EditCommand::MoveUp, nullptr, 0},
    {EditCommand::MoveDown, nullptr, 0},
    {EditCommand::Place, nullptr, 0},
    {EditCommand::Escape, nullptr, 0},
    {EditCommand::SelectAll, nullptr, 0},
    {EditCommand::Deselect, nullptr, 0},
    {EditCommand::SwapColours, nullptr, 0},
    {EditCommand::BrushSmaller, nullptr, 0},
    {EditCommand::BrushLarger, nullptr, 0},
    {EditCommand::ZoomIn, nullptr, 0, true},
    {EditCommand::ZoomOut, nullptr, 0, true},
    {EditCommand::ZoomFit, nullptr, 0, true},
    {EditCommand::ToggleGrid, nullptr, 0, true},
    {EditCommand::ToggleReference, nullptr, 0, true},
};
static_assert(std::size(kToolFaces) == std::size(kEditTools) && std::size(kCommandFaces) == std::size(kEditCommands));

template <typename Row, typename Key, std::size_t n>
const Row& rowOf(const Row (&table)[n], Key key, Key Row::*column) {
    return *std::find_if(std::begin(table), std::end(table), [&](const Row& row) { return row.*column == key; });
}

QIcon toolIcon(const ToolFace& face) {
    constexpr int kGrid = 12;
    Doodle art;
    face.drawIcon(art);
    QImage image(kGrid, kGrid, QImage::Format_ARGB32);
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) image.setPixel(x, y, art.isInk(x, y) ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
    }
    return QIcon(QPixmap::fromImage(image.scaled(2 * kGrid, 2 * kGrid, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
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
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const bool dark = qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 383;
            mask.bits.push_back(dark && qAlpha(pixel) >= 128 ? 1 : 0);
        }
    }
    return mask;
}

QImage pictureOfMask(const DoodleMask& mask) {
    QImage picture(mask.width, mask.height, QImage::Format_RGB32);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x)
            picture.setPixel(x, y, mask.isSet(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return picture;
}

bool askToDiscardEdits(QWidget* editor) {
    return askToDiscard(editor, windowText(windowTexts::kDiscardEdits), windowText(windowTexts::kDiscard),
                        windowText(windowTexts::kKeepEditing));
}

}  // namespace

int DoodleEditor::fittingZoom(QSize available) {
    for (int zoom = kLargestFittingZoom; zoom > DoodleCanvas::kMinZoom; --zoom) {
        if (kDoodleWidth * zoom + kAroundCanvas.width() <= available.width() &&
            kDoodleHeight * zoom + kAroundCanvas.height() <= available.height()) {
            return zoom;
        }
    }
    return DoodleCanvas::kMinZoom;
}

DoodleEditor::DoodleEditor(const Doodle& doodle, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_session(doodle),
      m_askDiscard(askToDiscardEdits) {
    setWindowTitle(windowText(windowTexts::kEditorTitle));
    setModal(true);

    m_canvas = new DoodleCanvas(m_session, this);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    m_canvas->setZoom(fittingZoom(screen->availableGeometry().size()));
    createActions();
    QToolBar* toolBar = createToolBar();
    QLayout* textRow = createTextRow();

    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_realSize = new RealSizeView(m_canvas->raster(), this);
    auto* realSizeColumn = new QVBoxLayout;
    realSizeColumn->addWidget(new QLabel(windowText(windowTexts::kRealSize), this));
    realSizeColumn->addWidget(m_realSize);
    realSizeColumn->addStretch();
    auto* canvasRow = new QHBoxLayout;
    canvasRow->addWidget(m_scroll, 1);
    canvasRow->addLayout(realSizeColumn);

    m_pointerLabel = new QLabel(this);
    m_pointerLabel->setObjectName(QStringLiteral("pointer"));
    // Of a fixed width, so that the text changing on every mouse move never
    // lays out the window again.
    m_pointerLabel->setFixedWidth(
        fontMetrics().horizontalAdvance(windowText(windowTexts::kPointerAt).arg(191).arg(63)) + 8);
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("zoomShown"));
    auto* ok = new QPushButton(windowText(windowTexts::kOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(windowText(windowTexts::kCancel), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Return belongs to the editor: it places a text before it closes the window.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_pointerLabel);
    statusRow->addWidget(m_zoomLabel);
    statusRow->addStretch();
    statusRow->addWidget(ok);
    statusRow->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(textRow);
    layout->addLayout(canvasRow, 1);
    layout->addLayout(statusRow);

    connect(ok, &QPushButton::clicked, this, &DoodleEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &DoodleEditor::reject);
    connect(m_canvas, &DoodleCanvas::changed, this, [this] {
        m_realSize->update();
        showSteps();
    });
    connect(m_canvas, &DoodleCanvas::dragEnded, this, &DoodleEditor::edited);
    connect(m_canvas, &DoodleCanvas::pointerMoved, this, &DoodleEditor::showPointer);
    connect(m_canvas, &DoodleCanvas::zoomChanged, this, &DoodleEditor::showZoom);
    connect(m_canvas, &DoodleCanvas::zoomChanged, this, &DoodleEditor::fitCanvas);
    connect(m_canvas, &DoodleCanvas::textClicked, this, &DoodleEditor::beginText);
    // Dragged left, a long text shows what was cut beyond the doodle.
    connect(m_canvas, &DoodleCanvas::pendingTextMoved, this, &DoodleEditor::renderPendingText);

    edited();
    showZoom(m_canvas->zoom());
    fitCanvas();
    m_canvas->setFocus();
}

DoodleEditor::~DoodleEditor() = default;

void DoodleEditor::createActions() {
    m_tools = new QActionGroup(this);
    for (std::size_t i = 0; i < std::size(kEditTools); ++i) {
        const EditToolEntry& tool = kEditTools[i];
        const ToolFace& face = rowOf(kToolFaces, tool.tool, &ToolFace::tool);
        const QString name = windowText(face.text);
        const QString key(QLatin1Char(tool.key));
        auto* action = new QAction(toolIcon(face), name, m_tools);
        action->setObjectName(QLatin1String(tool.id));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(key));
        action->setToolTip(windowText(windowTexts::kWithKey).arg(name, key));
        action->setData(static_cast<int>(tool.tool));
        addAction(action);
        m_toolActions[i] = action;
    }
    connect(m_tools, &QActionGroup::triggered, this, &DoodleEditor::selectTool);

    for (std::size_t i = 0; i < std::size(kEditCommands); ++i) {
        const EditCommandEntry& command = kEditCommands[i];
        const CommandFace& face = rowOf(kCommandFaces, command.command, &CommandFace::command);
        if (face.view) continue;  // the view's own actions below
        QAction* action =
            addCommand(face.text, QKeySequence::listFromString(QLatin1String(command.keys), QKeySequence::PortableText),
                       command.id);
        connect(action, &QAction::triggered, this, [this, which = command.command] { runCommand(which); });
        m_commandActions[i] = action;
        if (command.command == EditCommand::Undo) m_undo = action;
        if (command.command == EditCommand::Redo) m_redo = action;
    }

    // The view's own, beside the session's.
    m_grid = addCommand(windowTexts::kGrid, {QKeySequence(Qt::Key_G)}, "grid");
    m_grid->setCheckable(true);
    m_grid->setChecked(m_canvas->gridShown());
    connect(m_grid, &QAction::toggled, m_canvas, &DoodleCanvas::setGridShown);
    m_zoomIn = addCommand(windowTexts::kZoomIn,
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, "zoomIn");
    m_zoomOut = addCommand(windowTexts::kZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, "zoomOut");
    connect(m_zoomIn, &QAction::triggered, this, [this] { m_canvas->setZoom(m_canvas->zoom() + 1); });
    connect(m_zoomOut, &QAction::triggered, this, [this] { m_canvas->setZoom(m_canvas->zoom() - 1); });
}

QToolBar* DoodleEditor::createToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(24, 24));
    for (QAction* tool : m_toolActions) toolBar->addAction(tool);
    int group = 0;
    for (std::size_t i = 0; i < std::size(kEditCommands); ++i) {
        const int place = rowOf(kCommandFaces, kEditCommands[i].command, &CommandFace::command).toolBarGroup;
        if (place == 0) continue;
        if (place != group) toolBar->addSeparator();
        group = place;
        toolBar->addAction(m_commandActions[i]);
    }
    toolBar->addSeparator();
    for (QAction* view : {m_grid, m_zoomIn, m_zoomOut}) toolBar->addAction(view);
    return toolBar;
}

QLayout* DoodleEditor::createTextRow() {
    // The text's settings, used by the text tool.
    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("textFont"));
    m_font->setCurrentFont(QFont(defaultDoodleTextFamily()));
    m_textSize = new QSpinBox(this);
    m_textSize->setObjectName(QStringLiteral("textSize"));
    m_textSize->setRange(kDoodleTextSmallest, kDoodleTextLargest);
    m_textSize->setValue(12);
    m_textSize->setSuffix(windowText(windowTexts::kPixelsSuffix));
    m_bold = new QCheckBox(windowText(windowTexts::kBold), this);
    m_bold->setObjectName(QStringLiteral("textBold"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setPlaceholderText(windowText(windowTexts::kTypeTextHint));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(windowText(windowTexts::kFont), this));
    textRow->addWidget(m_font);
    textRow->addWidget(new QLabel(windowText(windowTexts::kSize), this));
    textRow->addWidget(m_textSize);
    textRow->addWidget(m_bold);
    textRow->addWidget(m_text, 1);
    connect(m_text, &QLineEdit::textChanged, this, &DoodleEditor::renderPendingText);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &DoodleEditor::renderPendingText);
    connect(m_textSize, &QSpinBox::valueChanged, this, &DoodleEditor::renderPendingText);
    connect(m_bold, &QCheckBox::toggled, this, &DoodleEditor::renderPendingText);
    return textRow;
}

QAction* DoodleEditor::addCommand(const char* text, const QList<QKeySequence>& keys, const char* objectName) {
    const QString name = text != nullptr ? windowText(text) : QString();
    auto* action = new QAction(name, this);
    if (objectName != nullptr) action->setObjectName(QLatin1String(objectName));
    action->setShortcuts(keys);
    if (!keys.isEmpty()) {
        action->setToolTip(
            windowText(windowTexts::kWithKey).arg(name, keys.constFirst().toString(QKeySequence::NativeText)));
    }
    addAction(action);
    return action;
}

void DoodleEditor::runCommand(EditCommand command) {
    switch (command) {
        case EditCommand::Copy: copySelection(); return;
        case EditCommand::Cut: cutSelection(); return;
        case EditCommand::Paste: pasteSelection(); return;
        case EditCommand::Place: pressReturn(); return;
        case EditCommand::Escape: pressEscape(); return;
        default:
            m_session.run(command);
            // Moved by a key, a long text shows what was cut beyond the doodle.
            if (m_session.pendingText()) renderPendingText();
            edited();
    }
}

void DoodleEditor::showSteps() {
    m_undo->setEnabled(m_session.canUndo());
    m_redo->setEnabled(m_session.canRedo());
}

void DoodleEditor::edited() {
    m_canvas->showChanges();
    showSteps();
    // The session may have changed the tool itself: a paste chooses the
    // select tool.
    for (QAction* tool : m_toolActions) {
        if (tool->data().toInt() == static_cast<int>(m_session.tool()) && !tool->isChecked()) tool->setChecked(true);
    }
    const bool text = m_session.tool() == EditTool::Text;
    for (QWidget* setting : std::initializer_list<QWidget*>{m_font, m_textSize, m_bold, m_text}) {
        setting->setEnabled(text);
    }
    if (!text && !m_text->text().isEmpty()) m_text->clear();
}

void DoodleEditor::selectTool(QAction* action) {
    m_session.setTool(static_cast<EditTool>(action->data().toInt()));
    edited();
}

void DoodleEditor::beginText() {
    renderPendingText();
    // Typed there, through the input method where there is one.
    m_text->setFocus();
}

std::optional<DoodleMask> DoodleEditor::renderText(DoodlePoint at) {
    const DoodleTextStyle style{m_font->currentFont().family(), m_textSize->value(), m_bold->isChecked()};
    try {
        // Only what can fall on the doodle, however long the text.
        return renderDoodleText(m_text->text(), style, kDoodleWidth - at.x);
    } catch (const std::bad_alloc&) {
        QMessageBox box(QMessageBox::NoIcon, executableBaseName(), userText(kNoMemoryForText), QMessageBox::Ok, this);
        box.exec();
        return std::nullopt;
    }
}

void DoodleEditor::renderPendingText() {
    const auto& text = m_session.pendingText();
    if (!text) return;
    m_session.setTextMask(renderText(text->at).value_or(DoodleMask{}));
    m_canvas->showChanges();
}

bool DoodleEditor::commitText() {
    const auto mask = renderText(m_session.pendingText()->at);
    if (!mask) return false;
    m_session.setTextMask(*mask);
    m_session.placeText();
    m_text->clear();
    edited();
    m_canvas->setFocus();
    return true;
}

void DoodleEditor::showPointer(std::optional<DoodlePoint> pixel) {
    m_pointerLabel->setText(pixel ? windowText(windowTexts::kPointerAt).arg(pixel->x).arg(pixel->y) : QString());
}

void DoodleEditor::showZoom(int zoom) { m_zoomLabel->setText(windowText(windowTexts::kZoomShown).arg(zoom)); }

void DoodleEditor::fitCanvas() {
    // The whole canvas where the screen has room for it; beyond that the
    // scroll bars.
    const int frame = 2 * m_scroll->frameWidth();
    const QSize room = screen()->availableGeometry().size() - kAroundCanvas;
    m_scroll->setMinimumSize((m_canvas->size() + QSize(frame, frame)).boundedTo(room.expandedTo(QSize(0, 0))));
    adjustSize();
}

void DoodleEditor::pressReturn() {
    if (m_session.pendingText()) {
        commitText();
    } else if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
    } else {
        accept();
    }
}

void DoodleEditor::pressEscape() {
    const bool text = m_session.pendingText().has_value();
    if (!m_session.run(EditCommand::Escape)) {
        reject();
        return;
    }
    if (text) {
        m_text->clear();
        m_canvas->setFocus();
    }
    edited();
}

void DoodleEditor::copySelection() { QGuiApplication::clipboard()->setImage(pictureOfMask(m_session.copied())); }

void DoodleEditor::cutSelection() {
    if (!m_session.selection()) return;
    copySelection();
    m_session.cut();
    edited();
}

void DoodleEditor::pasteSelection() {
    const QImage picture = QGuiApplication::clipboard()->image();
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
    if (m_session.changed() && !m_askDiscard(this)) return;
    QDialog::reject();
}

}  // namespace varnel
