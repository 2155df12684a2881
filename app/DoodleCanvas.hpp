#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "draw/EditSession.hpp"
#include "draw/EditorView.hpp"

namespace varnel {

class ReferencePicture;

// The edit session's doodle magnified by a whole factor, one square of zoom x
// zoom screen pixels per doodle pixel, with the doodle's (0, 0) at the
// widget's top left. The left button draws with the session's tool, the
// right button with the other colour; the middle button, or the left with
// Space held, pans the view, and the wheel asks the view to scroll or, with
// Ctrl, to zoom about the pointer: the view the canvas lies in does both.
class DoodleCanvas : public QWidget {
    Q_OBJECT

public:
    explicit DoodleCanvas(EditSession& session, QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    // Held within kMinZoom and kMaxZoom.
    void setZoom(int zoom);
    // The user's choice; the grid shows from kGridFromZoom up.
    bool gridShown() const { return m_grid; }
    void setGridShown(bool shown);
    // A picture to trace over, drawn faintly under the ink; none for null.
    // Both must outlive the canvas or be taken away first.
    void setReference(const ReferencePicture* reference, const QImage* picture);
    // While set, a left drag moves the reference picture instead of drawing.
    void setMovingReference(bool moving);

    // The doodle pixel under a point of the widget; may lie off the doodle.
    DoodlePoint pixelAt(QPoint position) const;
    // The doodle as it stands, black and white, one pixel per doodle pixel.
    const QImage& raster() const { return m_raster; }

    // Repaints what the session changed since the last call, and tells so.
    void showChanges();
    // Repaints the outlines that follow the session's options: the brush
    // under the pointer and the mirror lines.
    void showOptions();

signals:
    // The pixel under the mouse, or none when it left the doodle.
    void pointerMoved(std::optional<varnel::DoodlePoint> pixel);
    void zoomChanged(int zoom);
    // Ctrl and the wheel: the zoom wanted, about a point of the canvas.
    void zoomRequested(int zoom, QPoint anchor);
    // The canvas to be moved in its view by so many screen pixels: a pan, or
    // the wheel.
    void panRequested(QPoint by);
    // The reference picture dragged by so many doodle pixels.
    void referenceMoved(QPoint by);
    // The doodle shown changed; the area in doodle pixels.
    void changed(QRect area);
    // A drag of a tool ended, which may have made a step of undo, or one
    // that placed the mirrors' lines.
    void dragEnded();
    // The text tool clicked beside any pending text: a text begins there.
    void textClicked();
    // The text tool dragged the pending text.
    void pendingTextMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The grab that moves something other than the doodle's pixels.
    enum class Grab { None, Tool, Pan, Reference, Mirror };

    QRect cellsOf(DoodleRect area) const;
    void repaintPixels(DoodleRect area);
    // The brush's pixels under the pointer, outlined; empty off the canvas.
    DoodleRect hoverBox() const;
    void setHover(std::optional<DoodlePoint> pixel);
    void updateCursor();
    void paintReference(QPainter& painter, QRect target);
    void paintMirrorLines(QPainter& painter);
    CanvasPointer pointerAt(const QMouseEvent* event) const;

    EditSession& m_session;
    QImage m_raster;
    int m_zoom = 4;
    bool m_grid = true;
    const ReferencePicture* m_reference = nullptr;
    const QImage* m_referencePicture = nullptr;
    bool m_movingReference = false;
    Grab m_grab = Grab::None;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_grabAt;            // where the last pan or move of the picture was, in global pixels
    QPoint m_referenceDragged;  // the screen pixels not yet a whole doodle pixel
    bool m_spaceHeld = false;
    std::optional<DoodlePoint> m_hover;
};

}  // namespace varnel

Q_DECLARE_METATYPE(varnel::DoodlePoint)
