#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QSlider;

namespace varnel {

class Picture;

// The picture conversion options: two brightness thresholds and a zoom on
// sliders, the position by dragging the live preview in the top-left corner;
// below them the method, its sampling and the tone. The picture must outlive
// the dialog; the caller takes options() and methodOptions() only when the
// run ends with Accepted, which also remembers the lower section's choices
// for the next run.
class ConversionDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConversionDialog(const Picture& picture, QWidget* owner = nullptr);
    ~ConversionDialog() override;

    const ConversionOptions& options() const { return m_options; }
    const MethodOptions& methodOptions() const { return m_method; }

    // Composes the preview and shows it at once, not at the next paint.
    void redrawPreview();
    // The scale and offsets at which the whole picture fits the preview,
    // centred, whatever the zoom slider's range; the slider moves to the
    // position nearest to that scale. A double-click on the preview or the
    // key F does this.
    void fitWholePicture();

private slots:
    void applySliderPosition(QSlider* slider);
    void resetZoom();
    void resetMove();
    void applyMethod(int index);
    void applyAreaSampling(bool area);
    void applyInvert(bool invert);

public slots:
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawPreview(QPainter& painter);
    void showZoom();
    void showTone();
    void setThresholds(ThresholdRange thresholds);
    // While the user drags the picture or a trackbar's thumb the preview may
    // use a faster stand-in for the method; letting go shows the method.
    void redrawPreviewWhile(bool moving);

    const Picture& m_picture;
    ConversionOptions m_options;
    QSlider* m_sliderLow;
    QSlider* m_sliderHigh;
    QSlider* m_sliderZoom;
    QLabel* m_zoomLabel;
    MethodOptions m_method;
    QComboBox* m_methodList;
    QCheckBox* m_areaSampling;
    QSlider* m_sliderGamma;
    QLabel* m_gammaLabel;
    QSlider* m_sliderContrast;
    QLabel* m_contrastLabel;
    QCheckBox* m_invert;
    bool m_moving = false;
    QImage m_raster;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_dragDelta;  // drag start minus the mouse, while a drag goes on
};

}  // namespace varnel
