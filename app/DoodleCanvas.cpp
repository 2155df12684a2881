#include "DoodleCanvas.hpp"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "DoodleRaster.hpp"

namespace varnel {

namespace {

constexpr QRgb kInk = qRgb(0, 0, 0);
constexpr QRgb kPaper = qRgb(255, 255, 255);
// Grey enough to show on ink and on paper alike.
constexpr QRgb kGrid = qRgb(185, 185, 185);
constexpr QRgb kTextFrame = qRgb(0, 120, 215);

int floorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

DoodleCanvas::DoodleCanvas(EditSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_raster(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("canvas"));
    paintDoodle(m_session.doodle(), m_raster);
    m_session.takeChanged();
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Painted whole by paintEvent, nothing of the parent shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kDoodleWidth * m_zoom, kDoodleHeight * m_zoom);
}

void DoodleCanvas::setZoom(int zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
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

void DoodleCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Only the exposed pixels: a stroke repaints a few squares per move.
    const int left = std::max(0, exposed.left() / m_zoom);
    const int top = std::max(0, exposed.top() / m_zoom);
    const int right = std::min(kDoodleWidth - 1, exposed.right() / m_zoom);
    const int bottom = std::min(kDoodleHeight - 1, exposed.bottom() / m_zoom);
    if (left > right || top > bottom) return;
    const QRect source(left, top, right - left + 1, bottom - top + 1);
    const QRect target(left * m_zoom, top * m_zoom, source.width() * m_zoom, source.height() * m_zoom);
    painter.drawImage(target, m_raster, source);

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
    if (m_grid && m_zoom >= kGridZoom) {
        // Filled one pixel wide: far quicker than as lines.
        const QColor grid(kGrid);
        for (int x = left; x <= right + 1; ++x) painter.fillRect(x * m_zoom, target.top(), 1, target.height(), grid);
        for (int y = top; y <= bottom + 1; ++y) painter.fillRect(target.left(), y * m_zoom, target.width(), 1, grid);
    }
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
}

void DoodleCanvas::mousePressEvent(QMouseEvent* event) {
    if (m_dragButton != Qt::NoButton) return;  // a second button during a drag
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const DoodlePoint at = pixelAt(event->position().toPoint());
    m_dragButton = event->button();
    m_session.press(at, m_session.colourFor(event->button() == Qt::RightButton),
                    event->modifiers().testFlag(Qt::ShiftModifier));
    showChanges();
    if (m_session.tool() == EditTool::Text && !m_session.dragging()) {
        m_dragButton = Qt::NoButton;
        emit textClicked();
    }
}

void DoodleCanvas::mouseMoveEvent(QMouseEvent* event) {
    const DoodlePoint at = pixelAt(event->position().toPoint());
    if (kWholeDoodle.contains(at)) {
        emit pointerMoved(at);
    } else {
        emit pointerMoved(std::nullopt);
    }
    if (m_dragButton == Qt::NoButton) return;
    m_session.drag(at, event->modifiers().testFlag(Qt::ShiftModifier));
    showChanges();
    if (m_session.tool() == EditTool::Text) emit pendingTextMoved();
}

void DoodleCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != m_dragButton) return;
    m_dragButton = Qt::NoButton;
    m_session.release(pixelAt(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
    showChanges();
    emit dragEnded();
}

void DoodleCanvas::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    const int steps = event->angleDelta().y();
    if (steps != 0) setZoom(m_zoom + (steps > 0 ? 1 : -1));
    event->accept();
}

void DoodleCanvas::leaveEvent(QEvent* /*event*/) { emit pointerMoved(std::nullopt); }

}  // namespace varnel
