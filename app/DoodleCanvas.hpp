#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "DoodleEdit.hpp"

namespace varnel {

// The doodle magnified by a whole factor, one square of zoom x zoom screen
// pixels per doodle pixel, with the doodle's (0, 0) at the widget's top left.
// The left button draws ink with the current tool, the right button paper.
class DoodleCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 16;
    // The grid shows from this zoom up, where it leaves the pixels room.
    static constexpr int kGridZoom = 6;

    explicit DoodleCanvas(DoodleEdit& edit, QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    bool gridShown() const { return m_grid; }
    void setGridShown(bool shown);
    EditTool tool() const { return m_tool; }
    void setTool(EditTool tool);

    // The doodle pixel under a point of the widget; may lie off the doodle.
    DoodlePoint pixelAt(QPoint position) const;
    // The doodle as it stands, black and white, one pixel per doodle pixel.
    const QImage& raster() const { return m_raster; }

    // A text being placed: its set pixels shown in the colour over the
    // doodle, its top left at `at`, until it is taken or dropped. The text
    // tool drags it.
    void showPendingText(const DoodleMask& mask, DoodlePoint at, std::uint8_t colour);
    void dropPendingText();
    bool hasPendingText() const { return m_text.has_value(); }
    DoodlePoint pendingTextAt() const { return m_text ? m_text->at : DoodlePoint{}; }

    // Repaints what the edit changed since the last call, and tells so.
    void showChanges();

signals:
    // The pixel under the mouse, or none when it left the doodle.
    void pointerMoved(std::optional<varnel::DoodlePoint> pixel);
    void zoomChanged(int zoom);
    // The doodle shown changed; the area in doodle pixels.
    void changed(QRect area);
    // A drag of a tool ended: it may have made a step of undo.
    void dragEnded();
    // The text tool clicked beside any pending text.
    void textClicked(varnel::DoodlePoint at, std::uint8_t colour);
    // The text tool dragged the pending text to pendingTextAt().
    void pendingTextMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct PendingText {
        DoodleMask mask;
        DoodlePoint at;
        std::uint8_t colour;
    };

    QRect cellsOf(DoodleRect area) const;
    void repaintPixels(DoodleRect area);
    void textMoved(DoodleRect before);

    DoodleEdit& m_edit;
    QImage m_raster;
    int m_zoom = 4;
    bool m_grid = true;
    EditTool m_tool = EditTool::Pencil;
    std::optional<PendingText> m_text;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    std::optional<DoodlePoint> m_textGrab;  // the press relative to the text's top left
};

}  // namespace varnel

Q_DECLARE_METATYPE(varnel::DoodlePoint)
