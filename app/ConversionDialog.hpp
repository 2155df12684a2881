#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "convert/ConversionRule.hpp"

class QLabel;
class QPainter;
class QSlider;

namespace varnel {

class Picture;

// The picture conversion options: two brightness thresholds and a zoom on
// sliders, the position by dragging the live preview in the top-left corner.
// The picture must outlive the dialog; the caller takes options() only when
// the run ends with Accepted.
class ConversionDialog : public QDialog {
    Q_OBJECT

public:
    explicit ConversionDialog(const Picture& picture, QWidget* owner = nullptr);
    ~ConversionDialog() override;

    const ConversionOptions& options() const { return m_options; }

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawPreview(QPainter& painter);
    void showZoom();

    const Picture& m_picture;
    ConversionOptions m_options;
    QSlider* m_sliderLow;
    QSlider* m_sliderHigh;
    QSlider* m_sliderZoom;
    QLabel* m_zoomLabel;
    QImage m_raster;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_dragDelta;  // drag start minus the mouse, while a drag goes on
};

}  // namespace varnel
