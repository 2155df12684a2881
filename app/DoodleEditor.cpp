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

// The tools' icons are drawn by the same rules as the doodle, on a 12 x 12
// grid shown at twice its size.
QIcon toolIcon(EditTool tool) {
    constexpr int kGrid = 12;
    Doodle art;
    switch (tool) {
        case EditTool::Pencil:
            drawLine(art, {1, 10}, {9, 2}, 1);
            drawLine(art, {2, 10}, {10, 2}, 1);
            drawLine(art, {1, 9}, {9, 1}, 1);
            drawLine(art, {0, 11}, {0, 11}, 1);
            break;
        case EditTool::Line:
            drawLine(art, {1, 10}, {10, 1}, 1);
            break;
        case EditTool::Rectangle:
            drawRectangle(art, {1, 2}, {10, 9}, 1, false);
            break;
        case EditTool::Ellipse:
            drawEllipse(art, {0, 2}, {11, 9}, 1, false);
            break;
        case EditTool::Fill:
            drawRectangle(art, {1, 3}, {8, 10}, 1, false);
            drawRectangle(art, {1, 6}, {8, 10}, 1, true);
            drawLine(art, {10, 6}, {10, 9}, 1);
            break;
        case EditTool::Text:
            drawRectangle(art, {1, 1}, {10, 2}, 1, true);
            drawRectangle(art, {5, 3}, {6, 10}, 1, true);
            break;
        case EditTool::Select:
            for (const DoodlePoint corner : {DoodlePoint{0, 0}, DoodlePoint{11, 11}}) {
                for (const DoodlePoint p : linePoints(corner, {corner.x, 11 - corner.y})) {
                    if ((p.x + p.y) % 2 == 0) drawLine(art, p, p, 1);
                }
                for (const DoodlePoint p : linePoints(corner, {11 - corner.x, corner.y})) {
                    if ((p.x + p.y) % 2 == 0) drawLine(art, p, p, 1);
                }
            }
            break;
    }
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
        for (int x = 0; x < mask.width; ++x) picture.setPixel(x, y, mask.isSet(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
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
      m_edit(doodle),
      m_askDiscard(askToDiscardEdits) {
    setWindowTitle(windowText(windowTexts::kEditorTitle));
    setModal(true);

    m_canvas = new DoodleCanvas(m_edit, this);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    m_canvas->setZoom(fittingZoom(screen->availableGeometry().size()));

    auto* toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(24, 24));
    m_tools = new QActionGroup(this);
    toolBar->addAction(addToolAction(EditTool::Pencil, windowTexts::kPencil, QStringLiteral("P"), "pencil"));
    toolBar->addAction(addToolAction(EditTool::Line, windowTexts::kLine, QStringLiteral("L"), "line"));
    toolBar->addAction(addToolAction(EditTool::Rectangle, windowTexts::kRectangle, QStringLiteral("R"), "rectangle"));
    toolBar->addAction(addToolAction(EditTool::Ellipse, windowTexts::kEllipse, QStringLiteral("O"), "ellipse"));
    toolBar->addAction(addToolAction(EditTool::Fill, windowTexts::kFill, QStringLiteral("F"), "fill"));
    toolBar->addAction(addToolAction(EditTool::Text, windowTexts::kText, QStringLiteral("T"), "text"));
    toolBar->addAction(addToolAction(EditTool::Select, windowTexts::kSelect, QStringLiteral("S"), "select"));
    m_tools->actions().constFirst()->setChecked(true);
    toolBar->addSeparator();

    const auto whole = [this](void (DoodleEdit::*operation)()) {
        return [this, operation] {
            (m_edit.*operation)();
            edited();
        };
    };
    connect(addCommand(windowTexts::kInvertDoodle, {QKeySequence(Qt::CTRL | Qt::Key_I)}, "invert"),
            &QAction::triggered, this, whole(&DoodleEdit::invert));
    connect(addCommand(windowTexts::kFlipHorizontal, {QKeySequence(Qt::Key_H)}, "flipHorizontal"),
            &QAction::triggered, this, whole(&DoodleEdit::flipHorizontal));
    connect(addCommand(windowTexts::kFlipVertical, {QKeySequence(Qt::Key_V)}, "flipVertical"),
            &QAction::triggered, this, whole(&DoodleEdit::flipVertical));
    connect(addCommand(windowTexts::kClear, {}, "clear"), &QAction::triggered, this, whole(&DoodleEdit::clear));
    for (const char* name : {"invert", "flipHorizontal", "flipVertical", "clear"}) {
        toolBar->addAction(findChild<QAction*>(QLatin1String(name)));
    }
    toolBar->addSeparator();
    m_undo = addCommand(windowTexts::kUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, "undo");
    m_redo = addCommand(windowTexts::kRedo,
                        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, "redo");
    connect(m_undo, &QAction::triggered, this, whole(&DoodleEdit::undo));
    connect(m_redo, &QAction::triggered, this, whole(&DoodleEdit::redo));
    toolBar->addAction(m_undo);
    toolBar->addAction(m_redo);
    toolBar->addSeparator();
    QAction* grid = addCommand(windowTexts::kGrid, {QKeySequence(Qt::Key_G)}, "grid");
    grid->setCheckable(true);
    grid->setChecked(m_canvas->gridShown());
    connect(grid, &QAction::toggled, m_canvas, &DoodleCanvas::setGridShown);
    QAction* zoomIn = addCommand(windowTexts::kZoomIn,
                                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, "zoomIn");
    QAction* zoomOut = addCommand(windowTexts::kZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, "zoomOut");
    connect(zoomIn, &QAction::triggered, this, [this] { m_canvas->setZoom(m_canvas->zoom() + 1); });
    connect(zoomOut, &QAction::triggered, this, [this] { m_canvas->setZoom(m_canvas->zoom() - 1); });
    toolBar->addAction(grid);
    toolBar->addAction(zoomIn);
    toolBar->addAction(zoomOut);

    // Keys with no button of their own.
    connect(addCommand(windowTexts::kDelete, {QKeySequence(Qt::Key_Delete)}, "delete"), &QAction::triggered, this,
            [this, whole] {
                if (m_edit.selection()) whole(&DoodleEdit::clear)();
            });
    connect(addCommand(windowTexts::kCopy, {QKeySequence::Copy}, "copy"), &QAction::triggered, this,
            &DoodleEditor::copySelection);
    connect(addCommand(windowTexts::kCut, {QKeySequence::Cut}, "cut"), &QAction::triggered, this,
            &DoodleEditor::cutSelection);
    connect(addCommand(windowTexts::kPaste, {QKeySequence::Paste}, "paste"), &QAction::triggered, this,
            &DoodleEditor::pasteSelection);
    const struct {
        Qt::Key key;
        int dx, dy;
    } arrows[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    for (const auto& arrow : arrows) {
        QAction* move = addCommand(nullptr, {QKeySequence(arrow.key)}, nullptr);
        connect(move, &QAction::triggered, this, [this, dx = arrow.dx, dy = arrow.dy] {
            if (textPending()) {
                const DoodlePoint at = m_canvas->pendingTextAt();
                m_canvas->showPendingText({}, {at.x + dx, at.y + dy}, m_textColour);
                renderPendingText();
                return;
            }
            m_edit.nudge(dx, dy);
            edited();
        });
    }
    connect(addCommand(nullptr, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, nullptr),
            &QAction::triggered, this, &DoodleEditor::pressReturn);
    connect(addCommand(nullptr, {QKeySequence(Qt::Key_Escape)}, nullptr), &QAction::triggered, this,
            &DoodleEditor::pressEscape);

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
    for (QWidget* setting : std::initializer_list<QWidget*>{m_font, m_textSize, m_bold, m_text}) {
        setting->setEnabled(false);
    }
    connect(m_text, &QLineEdit::textChanged, this, &DoodleEditor::renderPendingText);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &DoodleEditor::renderPendingText);
    connect(m_textSize, &QSpinBox::valueChanged, this, &DoodleEditor::renderPendingText);
    connect(m_bold, &QCheckBox::toggled, this, &DoodleEditor::renderPendingText);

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
    connect(m_tools, &QActionGroup::triggered, this, &DoodleEditor::selectTool);
    const auto showSteps = [this] {
        m_undo->setEnabled(m_edit.canUndo());
        m_redo->setEnabled(m_edit.canRedo());
    };
    connect(m_canvas, &DoodleCanvas::changed, this, [this, showSteps] {
        m_realSize->update();
        showSteps();
    });
    connect(m_canvas, &DoodleCanvas::dragEnded, this, showSteps);
    connect(m_canvas, &DoodleCanvas::pointerMoved, this, &DoodleEditor::showPointer);
    connect(m_canvas, &DoodleCanvas::zoomChanged, this, &DoodleEditor::showZoom);
    connect(m_canvas, &DoodleCanvas::zoomChanged, this, &DoodleEditor::fitCanvas);
    connect(m_canvas, &DoodleCanvas::textClicked, this, &DoodleEditor::placeText);
    // Dragged left, a long text shows what was cut beyond the doodle.
    connect(m_canvas, &DoodleCanvas::pendingTextMoved, this, &DoodleEditor::renderPendingText);

    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    showZoom(m_canvas->zoom());
    fitCanvas();
    m_canvas->setFocus();
}

DoodleEditor::~DoodleEditor() = default;

QAction* DoodleEditor::addToolAction(EditTool tool, const char* text, const QString& key, const char* objectName) {
    const QString name = windowText(text);
    auto* action = new QAction(toolIcon(tool), name, m_tools);
    action->setObjectName(QLatin1String(objectName));
    action->setCheckable(true);
    action->setShortcut(QKeySequence(key));
    action->setToolTip(windowText(windowTexts::kWithKey).arg(name, key));
    action->setData(static_cast<int>(tool));
    addAction(action);
    return action;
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

void DoodleEditor::edited() {
    m_canvas->showChanges();
    m_undo->setEnabled(m_edit.canUndo());
    m_redo->setEnabled(m_edit.canRedo());
}

void DoodleEditor::selectTool(QAction* action) {
    const auto tool = static_cast<EditTool>(action->data().toInt());
    m_canvas->setTool(tool);
    const bool text = tool == EditTool::Text;
    for (QWidget* setting : std::initializer_list<QWidget*>{m_font, m_textSize, m_bold, m_text}) {
        setting->setEnabled(text);
    }
    if (!text) m_text->clear();
    edited();
}

bool DoodleEditor::textPending() const { return m_canvas->hasPendingText(); }

void DoodleEditor::placeText(DoodlePoint at, std::uint8_t colour) {
    m_textColour = colour;
    m_canvas->showPendingText({}, at, colour);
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
    if (!textPending()) return;
    const DoodlePoint at = m_canvas->pendingTextAt();
    m_canvas->showPendingText(renderText(at).value_or(DoodleMask{}), at, m_textColour);
}

bool DoodleEditor::commitText() {
    const DoodlePoint at = m_canvas->pendingTextAt();
    const auto mask = renderText(at);
    if (!mask) return false;
    m_canvas->dropPendingText();
    m_text->clear();
    m_edit.drawText(*mask, at, m_textColour);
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
    if (textPending()) {
        commitText();
    } else if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
    } else {
        accept();
    }
}

void DoodleEditor::pressEscape() {
    if (textPending()) {
        m_canvas->dropPendingText();
        m_text->clear();
        m_canvas->setFocus();
    } else if (m_edit.dragging()) {
        m_edit.cancelDrag();
        edited();
    } else {
        reject();
    }
}

void DoodleEditor::copySelection() {
    const DoodleMask mask = m_edit.selection() ? m_edit.selectedPixels() : copyArea(m_edit.doodle(), kWholeDoodle);
    QGuiApplication::clipboard()->setImage(pictureOfMask(mask));
}

void DoodleEditor::cutSelection() {
    if (!m_edit.selection()) return;
    copySelection();
    m_edit.cut();
    edited();
}

void DoodleEditor::pasteSelection() {
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull()) return;
    QAction* select = findChild<QAction*>(QStringLiteral("select"));
    if (!select->isChecked()) {
        select->setChecked(true);
        selectTool(select);
    }
    m_edit.paste(maskOfPicture(picture));
    edited();
}

void DoodleEditor::accept() {
    // A text that cannot be drawn keeps the editor open, the text in place.
    if (textPending() && !commitText()) return;
    QDialog::accept();
}

void DoodleEditor::reject() {
    if (m_edit.changed() && !m_askDiscard(this)) return;
    QDialog::reject();
}

}  // namespace varnel
