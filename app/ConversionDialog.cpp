#include "ConversionDialog.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <limits>

#include "LayoutUnits.hpp"
#include "WindowTexts.hpp"
#include "DoodleRaster.hpp"
#include "Picture.hpp"
#include "convert/PictureFit.hpp"

namespace varnel {

namespace {

// The dialog's 8-point font: 1.5 pixels to a layout unit across, 1.625 down.
constexpr LayoutUnits kUnits{6, 13};

constexpr QRect kPreview(0, 0, kDoodleWidth, kDoodleHeight);

//   objectName      x    y   width height
constexpr ControlPlace kOk{"ok", 132, 126, 50, 14};
constexpr ControlPlace kCancel{"cancel", 186, 126, 50, 14};
constexpr ControlPlace kSliderLow{"thresholdLow", 42, 54, 150, 18};
constexpr ControlPlace kSliderHigh{"thresholdHigh", 42, 72, 150, 18};
constexpr ControlPlace kThresholdLabel{"thresholdLabel", 6, 66, 36, 12};
constexpr ControlPlace kSliderZoom{"zoom", 24, 96, 126, 18};
constexpr ControlPlace kZoomLabel{"zoomLabel", 150, 99, 42, 12};
constexpr ControlPlace kZoomReset{"zoomReset", 192, 96, 42, 12};
constexpr ControlPlace kZoomName{"zoomName", 6, 96, 18, 12};
constexpr ControlPlace kDragHint{"dragHint", 186, 6, 48, 24};
constexpr ControlPlace kMoveReset{"moveReset", 186, 36, 48, 12};

QSlider* Slider(QWidget* parent, const ControlPlace& place, int maximum, int position) {
    auto* slider = Place(new QSlider(Qt::Horizontal, parent), place, kUnits);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setRange(0, maximum);
    slider->setValue(position);
    return slider;
}

QLabel* Label(QWidget* parent, const QString& text, const ControlPlace& place) {
    auto* label = Place(new QLabel(text, parent), place, kUnits);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

std::int32_t Shifted(std::int32_t offset, int by) {
    // Offsets have no bound, but a 32-bit sum must not overflow.
    const std::int64_t sum = std::int64_t{offset} + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ConversionDialog::ConversionDialog(const Picture& picture, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_picture(picture),
      m_raster(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32) {
    setWindowTitle(windowText(windowTexts::kConversionTitle));
    setFixedSize(kUnits.X(238), kUnits.Y(141));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);

    // Created in tab order.
    auto* ok = Place(new QPushButton(windowText(windowTexts::kOk), this), kOk, kUnits);
    auto* cancel = Place(new QPushButton(windowText(windowTexts::kCancel), this), kCancel, kUnits);
    m_sliderLow = Slider(this, kSliderLow, kThresholdMax, m_options.thresholdLow);
    m_sliderHigh = Slider(this, kSliderHigh, kThresholdMax, m_options.thresholdHigh);
    Label(this, windowText(windowTexts::kThreshold), kThresholdLabel);
    m_sliderZoom = Slider(this, kSliderZoom, kZoomPositionMax, kZoomPositionOne);
    m_zoomLabel = Label(this, QStringLiteral("100%"), kZoomLabel);
    auto* zoomReset = Place(new QPushButton(windowText(windowTexts::kZoomReset), this), kZoomReset, kUnits);
    Label(this, windowText(windowTexts::kZoom), kZoomName);
    Label(this, windowText(windowTexts::kDragHint), kDragHint);
    auto* moveReset = Place(new QPushButton(windowText(windowTexts::kMoveReset), this), kMoveReset, kUnits);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(zoomReset, &QPushButton::clicked, this, &ConversionDialog::resetZoom);
    connect(moveReset, &QPushButton::clicked, this, &ConversionDialog::resetMove);
    // actionTriggered comes for every change by mouse, wheel or keyboard and
    // never for a position set by the program, so the coupling of the two
    // thresholds cannot cascade; releasing the thumb ends the tracking.
    for (QSlider* slider : {m_sliderLow, m_sliderHigh, m_sliderZoom}) {
        connect(slider, &QSlider::actionTriggered, this, [this, slider] { applySliderPosition(slider); });
        connect(slider, &QSlider::sliderReleased, this, [this, slider] { applySliderPosition(slider); });
    }
    ok->setFocus();
}

ConversionDialog::~ConversionDialog() = default;

void ConversionDialog::applySliderPosition(QSlider* sender) {
    // While an action is being carried out the slider's value still lags;
    // its position is already the new one.
    const int position = sender->sliderPosition();
    if (sender == m_sliderLow) {
        m_options.thresholdLow = position;
        if (m_options.thresholdLow > m_options.thresholdHigh) {
            m_options.thresholdHigh = m_options.thresholdLow;
            m_sliderHigh->setValue(m_options.thresholdHigh);
        }
    } else if (sender == m_sliderHigh) {
        m_options.thresholdHigh = position;
        if (m_options.thresholdLow > m_options.thresholdHigh) {
            m_options.thresholdLow = m_options.thresholdHigh;
            m_sliderLow->setValue(m_options.thresholdLow);
        }
    } else if (sender == m_sliderZoom) {
        m_options.scale = ScaleOfZoomPosition(position);
        showZoom();
    }
    redrawPreview();
}

void ConversionDialog::resetZoom() {
    m_options.scale = 1.0f;
    m_sliderZoom->setValue(kZoomPositionOne);
    showZoom();
    redrawPreview();
}

void ConversionDialog::fitWholePicture() {
    m_options = FitOptions(m_options, m_picture.width(), m_picture.height());
    m_sliderZoom->setValue(ZoomPositionNearest(m_options.scale));
    showZoom();
    redrawPreview();
}

void ConversionDialog::resetMove() {
    m_options.offsetX = 0;
    m_options.offsetY = 0;
    redrawPreview();
}

void ConversionDialog::showZoom() {
    m_zoomLabel->setText(QString::asprintf("%.2f%%", static_cast<double>(m_options.scale) * 100.0));
}

void ConversionDialog::drawPreview(QPainter& painter) {
    ConversionOptions shown = m_options;
    shown.offsetX = Shifted(m_options.offsetX, m_dragDelta.x());
    shown.offsetY = Shifted(m_options.offsetY, m_dragDelta.y());
    Doodle preview;
    ConvertImageToDoodle(m_picture.view(), shown, preview);
    PaintDoodle(preview, m_raster);
    painter.drawImage(kPreview.topLeft(), m_raster);
}

void ConversionDialog::redrawPreview() { repaint(kPreview); }

void ConversionDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawPreview(painter);
}

// While the button is held Qt keeps sending the mouse to the dialog, also
// outside it, the way a captured mouse behaves.
void ConversionDialog::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && point.x() < kDoodleWidth && point.y() < kDoodleHeight) {
        m_dragging = true;
        m_dragStart = point;
        m_dragDelta = QPoint(0, 0);
    }
    QDialog::mousePressEvent(event);
}

void ConversionDialog::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        m_dragDelta = m_dragStart - event->position().toPoint();
        redrawPreview();
    }
    QDialog::mouseMoveEvent(event);
}

void ConversionDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        const QPoint point = event->position().toPoint();
        m_dragging = false;
        m_options.offsetX = Shifted(m_options.offsetX, m_dragStart.x() - point.x());
        m_options.offsetY = Shifted(m_options.offsetY, m_dragStart.y() - point.y());
        m_dragDelta = QPoint(0, 0);
        redrawPreview();
    }
    QDialog::mouseReleaseEvent(event);
}

void ConversionDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && kPreview.contains(point)) {
        // The first click of the pair has started and ended a drag of its
        // own; the second starts none.
        fitWholePicture();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void ConversionDialog::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers kept = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (event->key() == Qt::Key_F && kept == Qt::NoModifier) {
        fitWholePicture();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace varnel
