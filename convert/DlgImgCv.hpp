#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "convert/ConversionRule.hpp"

class CImage;
class QLabel;
class QPainter;
class QPushButton;
class QSlider;

// The picture conversion options: two brightness thresholds and a zoom on
// trackbars, the position by dragging the live preview in the top-left corner.
// The caller sets m_pPicture before the run and takes options() only when
// the run ends with Accepted.
class CDlgImgCv : public QDialog {
    Q_OBJECT

public:
    explicit CDlgImgCv(QWidget* owner = nullptr);
    ~CDlgImgCv() override;

    const varnel::ConversionOptions& options() const { return m_options; }

    void DrawPreview(QPainter& dc);
    // Composes the preview and shows it at once, not at the next paint.
    void RedrawPreview();

    void OnHScroll(QSlider* sender);
    void OnBnClickedZoomReset();
    void OnBnClickedMoveReset();

    const CImage* m_pPicture = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnLButtonDown(QPoint point);
    void OnMouseMove(QPoint point);
    void OnLButtonUp(QPoint point);
    void ShowZoom();

    varnel::ConversionOptions m_options;
    QSlider* m_sliderLow;
    QSlider* m_sliderHigh;
    QSlider* m_sliderZoom;
    QLabel* m_zoomLabel;
    QImage m_raster;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_dragDelta;  // drag start minus the mouse, while a drag goes on
};
