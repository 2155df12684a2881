#include "DoodleCanvas.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "DoodleRaster.hpp"
#include "draw/ReferencePicture.hpp"

namespace varnel {

namespace {

constexpr QRgb kInk = qRgb(0, 0, 0);
constexpr QRgb kPaper = qRgb(255, 255, 255);
// Grey enough to show on ink and on paper alike.
constexpr QRgb kGrid = qRgb(185, 185, 185);
constexpr QRgb kTextFrame = qRgb(0, 120, 215);
// The brush under the pointer and the mirror lines: colours no doodle has.
constexpr QRgb kHover = qRgb(255, 110, 0);
constexpr QRgb kMirror = qRgb(220, 0, 160);

int floorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

DoodleCanvas::DoodleCanvas(EditSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_raster(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("canvas"));
    paintDoodle(m_session.doodle(), m_raster);
    m_session.takeChanged();
    setMouseTracking(true);
    updateCursor();
    setFocusPolicy(Qt::StrongFocus);
    // Painted whole by paintEvent, nothing of the parent shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kDoodleWidth * m_zoom, kDoodleHeight * m_zoom);
}

void DoodleCanvas::setZoom(int zoom) {
    zoom = clampedZoom(zoom);
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    setFixedSize(kDoodleWidth * m_zoom, kDoodleHeight * m_zoom);
    update();
    emit zoomChanged(m_zoom);
}

void DoodleCanvas::setGridShown(bool shown) {
    if (shown == m_grid) return;
    m_grid = shown;
    update();
}

void DoodleCanvas::setReference(const ReferencePicture* reference, const QImage* picture) {
    m_reference = reference;
    m_referencePicture = picture;
    update();
}

void DoodleCanvas::setMovingReference(bool moving) {
    m_movingReference = moving;
    updateCursor();
}

CanvasPointer DoodleCanvas::pointerAt(const QMouseEvent* event) const {
    return {event->position().x(), event->position().y(), static_cast<double>(m_zoom)};
}

DoodlePoint DoodleCanvas::pixelAt(QPoint position) const {
    return {floorDiv(position.x(), m_zoom), floorDiv(position.y(), m_zoom)};
}

QRect DoodleCanvas::cellsOf(DoodleRect area) const {
    // One cell more each way: the selection's outline and the text's frame
    // lie on the edges of their pixels.
    return QRect((area.x - 1) * m_zoom, (area.y - 1) * m_zoom, (area.width + 2) * m_zoom, (area.height + 2) * m_zoom) &
           rect();
}

void DoodleCanvas::repaintPixels(DoodleRect area) {
    const DoodleRect onDoodle = clippedToDoodle(area);
    const Doodle& doodle = m_session.doodle();
    for (int y = onDoodle.y; y < onDoodle.y + onDoodle.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_raster.scanLine(y));
        for (int x = onDoodle.x; x < onDoodle.x + onDoodle.width; ++x) line[x] = doodle.isInk(x, y) ? kInk : kPaper;
    }
    update(cellsOf(area));
    if (!onDoodle.isEmpty()) emit changed(QRect(onDoodle.x, onDoodle.y, onDoodle.width, onDoodle.height));
}

void DoodleCanvas::showChanges() {
    const DoodleRect area = m_session.takeChanged();
    if (!area.isEmpty()) repaintPixels(area);
}

void DoodleCanvas::showOptions() {
    // The mirror lines may have moved anywhere; the brush only under the pointer.
    updateCursor();
    update();
}

DoodleRect DoodleCanvas::hoverBox() const {
    if (!m_hover || m_grab == Grab::Pan || m_grab == Grab::Reference || m_session.placingMirror() ||
        m_grab == Grab::Mirror) {
        return {};
    }
    return m_session.footprint(*m_hover);
}

void DoodleCanvas::setHover(std::optional<DoodlePoint> pixel) {
    if (pixel == m_hover) return;
    const DoodleRect before = hoverBox();
    m_hover = pixel;
    if (!before.isEmpty()) update(cellsOf(before));
    const DoodleRect now = hoverBox();
    if (!now.isEmpty()) update(cellsOf(now));
}

void DoodleCanvas::updateCursor() {
    if (m_grab == Grab::Pan || m_grab == Grab::Reference) {
        setCursor(Qt::ClosedHandCursor);
    } else if (m_spaceHeld || m_movingReference) {
        setCursor(Qt::OpenHandCursor);
    } else if (m_session.placingMirror()) {
        // The way the lines move: across, down, or both.
        const ToolOptions& options = m_session.options();
        setCursor(options.mirrorLeftRight && options.mirrorTopBottom ? Qt::SizeAllCursor
                  : options.mirrorLeftRight                          ? Qt::SplitHCursor
                                                                     : Qt::SplitVCursor);
    } else {
        setCursor(Qt::CrossCursor);
    }
}

void DoodleCanvas::paintReference(QPainter& painter, QRect target) {
    if (m_reference == nullptr || m_referencePicture == nullptr || !m_reference->shown()) return;
    const DoodleArea area = m_reference->area();
    const QRectF placed(area.x * m_zoom, area.y * m_zoom, area.width * m_zoom, area.height * m_zoom);
    painter.save();
    painter.setClipRect(target);
    // Multiplied into the raster: paper takes the picture's colour, faintly,
    // and ink stays black, so the picture lies under the ink.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setOpacity(m_reference->opacity() / 100.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed, *m_referencePicture);
    painter.restore();
}

void DoodleCanvas::paintMirrorLines(QPainter& painter) {
    // On the lines' places in half pixels: between two pixels, or through
    // the middle of one.
    const ToolOptions& options = m_session.options();
    const QColor colour(kMirror);
    if (options.mirrorLeftRight) painter.fillRect(options.mirrorX2 * m_zoom / 2, 0, 1, height(), colour);
    if (options.mirrorTopBottom) painter.fillRect(0, options.mirrorY2 * m_zoom / 2, width(), 1, colour);
}

void DoodleCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Only the exposed pixels: a stroke repaints a few squares per move, and
    // at a large zoom the view shows a small part of the canvas.
    const int left = std::max(0, exposed.left() / m_zoom);
    const int top = std::max(0, exposed.top() / m_zoom);
    const int right = std::min(kDoodleWidth - 1, exposed.right() / m_zoom);
    const int bottom = std::min(kDoodleHeight - 1, exposed.bottom() / m_zoom);
    if (left > right || top > bottom) return;
    const QRect source(left, top, right - left + 1, bottom - top + 1);
    const QRect target(left * m_zoom, top * m_zoom, source.width() * m_zoom, source.height() * m_zoom);
    painter.drawImage(target, m_raster, source);
    paintReference(painter, target);

    const auto& text = m_session.pendingText();
    if (text) {
        const QColor colour(text->colour != 0 ? kInk : kPaper);
        for (int y = 0; y < text->mask.height; ++y) {
            for (int x = 0; x < text->mask.width; ++x) {
                if (!text->mask.isSet(x, y)) continue;
                painter.fillRect((text->at.x + x) * m_zoom, (text->at.y + y) * m_zoom, m_zoom, m_zoom, colour);
            }
        }
    }
    if (m_grid && m_zoom >= kGridFromZoom) {
        // Filled one pixel wide: far quicker than as lines.
        const QColor grid(kGrid);
        for (int x = left; x <= right + 1; ++x) painter.fillRect(x * m_zoom, target.top(), 1, target.height(), grid);
        for (int y = top; y <= bottom + 1; ++y) painter.fillRect(target.left(), y * m_zoom, target.width(), 1, grid);
    }
    paintMirrorLines(painter);
    const auto frame = [&](DoodleRect area, QRgb colour) {
        const QRect box(area.x * m_zoom, area.y * m_zoom, area.width * m_zoom - 1, area.height * m_zoom - 1);
        painter.setPen(QPen(QColor(kPaper), 1));
        painter.drawRect(box);
        painter.setPen(QPen(QColor(colour), 1, Qt::DashLine));
        painter.drawRect(box);
    };
    if (m_session.selection()) frame(*m_session.selection(), kInk);
    // An empty text still shows where it will go.
    if (text) frame(m_session.pendingTextBox(), kTextFrame);
    const DoodleRect hover = hoverBox();
    if (!hover.isEmpty()) {
        painter.setPen(QPen(QColor(kHover), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(hover.x * m_zoom, hover.y * m_zoom, hover.width * m_zoom - 1, hover.height * m_zoom - 1);
    }
}

void DoodleCanvas::mousePressEvent(QMouseEvent* event) {
    if (m_grab != Grab::None) return;  // a second button during a drag
    const Qt::MouseButton button = event->button();
    const bool pan = button == Qt::MiddleButton || (button == Qt::LeftButton && m_spaceHeld);
    const bool moveReference = !pan && button == Qt::LeftButton && m_movingReference && m_reference != nullptr;
    if (pan || moveReference) {
        const DoodleRect hover = hoverBox();
        m_grab = pan ? Grab::Pan : Grab::Reference;
        m_dragButton = button;
        m_grabAt = event->globalPosition().toPoint();
        m_referenceDragged = QPoint();
        if (!hover.isEmpty()) update(cellsOf(hover));
        updateCursor();
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    if (m_session.placingMirror()) {
        m_grab = Grab::Mirror;
        m_dragButton = button;
        m_session.pressMirror(pointerAt(event), button == Qt::RightButton);
        update();
        return;
    }
    const DoodlePoint at = pixelAt(event->position().toPoint());
    m_grab = Grab::Tool;
    m_dragButton = button;
    m_session.press(at, m_session.colourFor(button == Qt::RightButton), event->modifiers().testFlag(Qt::ShiftModifier));
    showChanges();
    if (m_session.tool() == EditTool::Text && !m_session.dragging()) {
        m_grab = Grab::None;
        m_dragButton = Qt::NoButton;
        emit textClicked();
    }
}

void DoodleCanvas::mouseMoveEvent(QMouseEvent* event) {
    const DoodlePoint at = pixelAt(event->position().toPoint());
    const bool onDoodle = kWholeDoodle.contains(at);
    setHover(onDoodle ? std::optional(at) : std::nullopt);
    emit pointerMoved(onDoodle ? std::optional(at) : std::nullopt);
    const QPoint global = event->globalPosition().toPoint();
    switch (m_grab) {
        case Grab::None: return;
        case Grab::Pan: {
            const QPoint by = global - m_grabAt;
            m_grabAt = global;
            if (!by.isNull()) emit panRequested(by);
            return;
        }
        case Grab::Reference: {
            // Whole doodle pixels, counted from the press, so that none is lost.
            const QPoint dragged = global - m_grabAt;
            const QPoint whole(dragged.x() / m_zoom, dragged.y() / m_zoom);
            const QPoint by = whole - m_referenceDragged;
            m_referenceDragged = whole;
            if (!by.isNull()) emit referenceMoved(by);
            return;
        }
        case Grab::Mirror:
            m_session.dragMirror(pointerAt(event));
            update();
            return;
        case Grab::Tool:
            m_session.drag(at, event->modifiers().testFlag(Qt::ShiftModifier));
            showChanges();
            if (m_session.tool() == EditTool::Text) emit pendingTextMoved();
            return;
    }
}

void DoodleCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (m_grab == Grab::None || event->button() != m_dragButton) return;
    const Grab grab = std::exchange(m_grab, Grab::None);
    m_dragButton = Qt::NoButton;
    if (grab == Grab::Mirror) {
        m_session.releaseMirror(pointerAt(event));
        emit dragEnded();
        return;
    }
    if (grab != Grab::Tool) {
        updateCursor();
        const DoodleRect hover = hoverBox();
        if (!hover.isEmpty()) update(cellsOf(hover));
        return;
    }
    m_session.release(pixelAt(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
    showChanges();
    emit dragEnded();
}

void DoodleCanvas::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        if (angle.y() != 0) {
            const int zoom = angle.y() > 0 ? nextZoomIn(m_zoom) : nextZoomOut(m_zoom);
            emit zoomRequested(zoom, event->position().toPoint());
        }
        event->accept();
        return;
    }
    // A notch (120) moves the canvas 60 pixels, as far as a scroll area's
    // three lines.
    QPoint by = event->pixelDelta().isNull() ? angle / 2 : event->pixelDelta();
    if (event->modifiers().testFlag(Qt::ShiftModifier)) by = QPoint(by.y() + by.x(), 0);
    if (!by.isNull()) emit panRequested(by);
    event->accept();
}

void DoodleCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            m_spaceHeld = true;
            updateCursor();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void DoodleCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            m_spaceHeld = false;
            updateCursor();
        }
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void DoodleCanvas::leaveEvent(QEvent* /*event*/) {
    setHover(std::nullopt);
    emit pointerMoved(std::nullopt);
}

void DoodleCanvas::focusOutEvent(QFocusEvent* event) {
    // The release of Space would go elsewhere.
    m_spaceHeld = false;
    updateCursor();
    QWidget::focusOutEvent(event);
}

}  // namespace varnel
