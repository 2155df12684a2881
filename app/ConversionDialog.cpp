#include "ConversionDialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSignalBlocker>

#include "LayoutUnits.hpp"
#include "WindowTexts.hpp"
#include "DoodleRaster.hpp"
#include "Picture.hpp"
#include "RememberedMethod.hpp"
#include "Translations.hpp"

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
// The method's section, below the controls above and after them in tab order.
constexpr ControlPlace kSectionRule{"sectionRule", 6, 145, 228, 1};
constexpr ControlPlace kMethodName{"methodName", 6, 152, 36, 12};
constexpr ControlPlace kMethodList{"method", 42, 150, 150, 14};
constexpr ControlPlace kAreaSampling{"areaSampling", 42, 168, 150, 12};
constexpr ControlPlace kGammaName{"gammaName", 6, 186, 36, 12};
constexpr ControlPlace kSliderGamma{"gamma", 42, 183, 150, 18};
constexpr ControlPlace kGammaLabel{"gammaLabel", 192, 186, 42, 12};
constexpr ControlPlace kContrastName{"contrastName", 6, 204, 36, 12};
constexpr ControlPlace kSliderContrast{"contrast", 42, 201, 150, 18};
constexpr ControlPlace kContrastLabel{"contrastLabel", 192, 204, 42, 12};
constexpr ControlPlace kInvert{"invert", 42, 221, 150, 12};
constexpr int kDialogWidth = 238;
constexpr int kDialogHeight = 239;  // 141 before the method's section

QSlider* slider(QWidget* parent, const ControlPlace& place, ControlRange range) {
    auto* slider = placeControl(new QSlider(Qt::Horizontal, parent), place, kUnits);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setRange(range.minimum, range.maximum);
    return slider;
}

QLabel* label(QWidget* parent, const QString& text, const ControlPlace& place) {
    auto* label = placeControl(new QLabel(text, parent), place, kUnits);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// F fits the picture, with Shift too, so that Caps Lock makes no difference.
bool isFitKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers kept = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return event.key() == Qt::Key_F && kept == Qt::NoModifier;
}

}  // namespace

ConversionDialog::ConversionDialog(const Picture& picture, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_picture(picture),
      m_choices(rememberedMethodOptions()),
      m_raster(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32) {
    setWindowTitle(windowText(windowTexts::kConversionTitle));
    setFixedSize(kUnits.x(kDialogWidth), kUnits.y(kDialogHeight));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);

    // Created in tab order.
    auto* ok = placeControl(new QPushButton(windowText(windowTexts::kOk), this), kOk, kUnits);
    auto* cancel = placeControl(new QPushButton(windowText(windowTexts::kCancel), this), kCancel, kUnits);
    m_sliderLow = slider(this, kSliderLow, kThresholdRange);
    m_sliderHigh = slider(this, kSliderHigh, kThresholdRange);
    label(this, windowText(windowTexts::kThreshold), kThresholdLabel);
    m_sliderZoom = slider(this, kSliderZoom, kZoomRange);
    m_zoomLabel = label(this, QString(), kZoomLabel);
    auto* zoomReset = placeControl(new QPushButton(windowText(windowTexts::kZoomReset), this), kZoomReset, kUnits);
    label(this, windowText(windowTexts::kZoom), kZoomName);
    label(this, windowText(windowTexts::kDragHint), kDragHint);
    auto* moveReset = placeControl(new QPushButton(windowText(windowTexts::kMoveReset), this), kMoveReset, kUnits);

    auto* rule = placeControl(new QFrame(this), kSectionRule, kUnits);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    label(this, windowText(windowTexts::kMethod), kMethodName);
    m_methodList = placeControl(new QComboBox(this), kMethodList, kUnits);
    for (const ConversionMethod method : kConversionMethods) {
        m_methodList->addItem(userText(methodLabel(method)), static_cast<int>(method));
    }
    m_areaSampling = placeControl(new QCheckBox(windowText(windowTexts::kAreaSampling), this), kAreaSampling, kUnits);
    label(this, windowText(windowTexts::kGamma), kGammaName);
    m_sliderGamma = slider(this, kSliderGamma, kGammaRange);
    m_gammaLabel = label(this, QString(), kGammaLabel);
    label(this, windowText(windowTexts::kContrast), kContrastName);
    m_sliderContrast = slider(this, kSliderContrast, kContrastRange);
    m_contrastLabel = label(this, QString(), kContrastLabel);
    m_invert = placeControl(new QCheckBox(windowText(windowTexts::kInvertPicture), this), kInvert, kUnits);
    showChoices();
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(zoomReset, &QPushButton::clicked, this, &ConversionDialog::resetZoom);
    connect(moveReset, &QPushButton::clicked, this, &ConversionDialog::resetMove);
    // actionTriggered comes for every change by mouse, wheel or keyboard and
    // never for a position set by the program, so the coupling of the two
    // thresholds cannot cascade; releasing the thumb ends the tracking.
    for (QSlider* slider : {m_sliderLow, m_sliderHigh, m_sliderZoom, m_sliderGamma, m_sliderContrast}) {
        connect(slider, &QSlider::actionTriggered, this, [this, slider] { applySliderPosition(slider); });
        connect(slider, &QSlider::sliderReleased, this, [this, slider] { applySliderPosition(slider); });
    }
    connect(m_methodList, &QComboBox::currentIndexChanged, this, &ConversionDialog::applyMethod);
    connect(m_areaSampling, &QCheckBox::toggled, this, &ConversionDialog::applyAreaSampling);
    connect(m_invert, &QCheckBox::toggled, this, &ConversionDialog::applyInvert);
    // The method list would take F for the method whose name starts with
    // it; its open list, a window of its own, still does.
    m_methodList->installEventFilter(this);
    ok->setFocus();
}

ConversionDialog::~ConversionDialog() = default;

void ConversionDialog::applySliderPosition(QSlider* sender) {
    // While an action is being carried out the slider's value still lags;
    // its position is already the new one.
    const int position = sender->sliderPosition();
    if (sender == m_sliderLow) {
        m_choices.setThresholdLow(position);
    } else if (sender == m_sliderHigh) {
        m_choices.setThresholdHigh(position);
    } else if (sender == m_sliderZoom) {
        m_choices.setZoomPosition(position);
    } else if (sender == m_sliderGamma) {
        m_choices.setGammaPosition(position);
    } else if (sender == m_sliderContrast) {
        m_choices.setContrast(position);
    }
    showChoices();
    redrawPreviewWhile(sender->isSliderDown());
}

void ConversionDialog::applyMethod(int index) {
    m_choices.setMethod(static_cast<ConversionMethod>(m_methodList->itemData(index).toInt()));
    showChoices();
    redrawPreview();
}

void ConversionDialog::applyAreaSampling(bool area) {
    m_choices.setAreaSampling(area);
    redrawPreview();
}

void ConversionDialog::applyInvert(bool invert) {
    m_choices.setInvert(invert);
    redrawPreview();
}

void ConversionDialog::accept() {
    rememberMethodOptions(m_choices.method());
    QDialog::accept();
}

// Every control as the choices stand; setting a trackbar's value sends no
// action, and the boxes are kept quiet, so nothing comes back.
void ConversionDialog::showChoices() {
    const ConversionOptions& options = m_choices.options();
    const MethodOptions& method = m_choices.method();
    m_sliderLow->setValue(options.thresholdLow);
    m_sliderHigh->setValue(options.thresholdHigh);
    m_sliderZoom->setValue(m_choices.zoomPosition());
    m_zoomLabel->setText(QString::fromStdString(m_choices.zoomLabel()));
    {
        const QSignalBlocker quietList(m_methodList);
        const QSignalBlocker quietSampling(m_areaSampling);
        const QSignalBlocker quietInvert(m_invert);
        m_methodList->setCurrentIndex(m_methodList->findData(static_cast<int>(method.method)));
        m_areaSampling->setChecked(m_choices.samplesAreas());
        m_invert->setChecked(method.tone.invert);
    }
    m_sliderGamma->setValue(m_choices.gammaPosition());
    m_gammaLabel->setText(QString::fromStdString(m_choices.gammaLabel()));
    m_sliderContrast->setValue(method.tone.contrast);
    m_contrastLabel->setText(QString::number(method.tone.contrast));
}

void ConversionDialog::resetZoom() {
    m_choices.resetZoom();
    showChoices();
    redrawPreview();
}

void ConversionDialog::fitWholePicture() {
    m_choices.fit(m_picture.width(), m_picture.height());
    showChoices();
    redrawPreview();
}

void ConversionDialog::resetMove() {
    m_choices.resetOffset();
    redrawPreview();
}

void ConversionDialog::drawPreview(QPainter& painter) {
    const ConversionOptions shown = m_choices.draggedBy(m_dragDelta.x(), m_dragDelta.y());
    MethodOptions method = m_choices.method();
    if (m_moving) method.method = previewMethod(method.method);
    Doodle preview;
    convertPicture(m_picture.view(), m_picture.pyramid(), shown, method, preview);
    paintDoodle(preview, m_raster);
    painter.drawImage(kPreview.topLeft(), m_raster);
}

void ConversionDialog::redrawPreview() { redrawPreviewWhile(false); }

void ConversionDialog::redrawPreviewWhile(bool moving) {
    m_moving = moving;
    repaint(kPreview);
}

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
        redrawPreviewWhile(true);
    }
    QDialog::mouseMoveEvent(event);
}

void ConversionDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        const QPoint point = event->position().toPoint();
        m_dragging = false;
        m_choices.moveBy(m_dragStart.x() - point.x(), m_dragStart.y() - point.y());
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
    if (isFitKey(*event)) {
        fitWholePicture();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ConversionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_methodList && event->type() == QEvent::KeyPress && isFitKey(*static_cast<QKeyEvent*>(event))) {
        fitWholePicture();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace varnel
