#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "draw/EditSession.hpp"

namespace varnel {

// The edit session's doodle magnified by a whole factor, one square of zoom x
// zoom screen pixels per doodle pixel, with the doodle's (0, 0) at the
// widget's top left. The left button draws ink with the session's tool, the
// right button paper.
class DoodleCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 16;
    // The grid shows from this zoom up, where it leaves the pixels room.
    static constexpr int kGridZoom = 6;

    explicit DoodleCanvas(EditSession& session, QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    bool gridShown() const { return m_grid; }
    void setGridShown(bool shown);

    // The doodle pixel under a point of the widget; may lie off the doodle.
    DoodlePoint pixelAt(QPoint position) const;
    // The doodle as it stands, black and white, one pixel per doodle pixel.
    const QImage& raster() const { return m_raster; }

    // Repaints what the session changed since the last call, and tells so.
    void showChanges();

signals:
    // The pixel under the mouse, or none when it left the doodle.
    void pointerMoved(std::optional<varnel::DoodlePoint> pixel);
    void zoomChanged(int zoom);
    // The doodle shown changed; the area in doodle pixels.
    void changed(QRect area);
    // A drag of a tool ended: it may have made a step of undo.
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
    void leaveEvent(QEvent* event) override;

private:
    QRect cellsOf(DoodleRect area) const;
    void repaintPixels(DoodleRect area);

    EditSession& m_session;
    QImage m_raster;
    int m_zoom = 4;
    bool m_grid = true;
    Qt::MouseButton m_dragButton = Qt::NoButton;
};

}  // namespace varnel

Q_DECLARE_METATYPE(varnel::DoodlePoint)
