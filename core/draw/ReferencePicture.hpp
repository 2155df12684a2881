#pragma once

#include <string>

#include "convert/ConversionChoices.hpp"

namespace varnel {

// Where a doodle-sized area lies, in doodle pixels, fractions kept.
struct DoodleArea {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const DoodleArea&, const DoodleArea&) = default;
};

// A picture to trace over, shown faintly under the doodle while the user
// draws: its placement, moved and zoomed as the conversion options move and
// zoom their picture, its opacity, and whether it is shown. It is never
// drawn into the doodle; the faces decode the picture and draw it where
// area() says, under the doodle's ink.
class ReferencePicture {
public:
    static constexpr int kMinOpacity = 0;
    static constexpr int kMaxOpacity = 100;
    static constexpr int kDefaultOpacity = 40;

    // A picture of width x height pixels (at least 1 each), shown whole in
    // the doodle, centred, at the default opacity.
    ReferencePicture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // In percent; held within kMinOpacity and kMaxOpacity.
    int opacity() const { return m_opacity; }
    void setOpacity(int percent);
    bool shown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

    // The zoom on the conversion options' slider, with its label.
    int zoomPosition() const { return m_placement.zoomPosition(); }
    std::string zoomLabel() const { return m_placement.zoomLabel(); }
    void setZoomPosition(int position) { m_placement.setZoomPosition(position); }
    void resetZoom() { m_placement.resetZoom(); }
    // Moved the way a drag went, by (dx, dy) doodle pixels.
    void moveBy(int dx, int dy) { m_placement.moveBy(-dx, -dy); }
    void resetMove() { m_placement.resetOffset(); }
    // The whole picture in the doodle again, centred.
    void fit() { m_placement.fit(m_width, m_height); }

    // The placement as the conversion rule reads it.
    const ConversionOptions& placement() const { return m_placement.options(); }
    // Where the whole picture lies on the doodle.
    DoodleArea area() const;

private:
    int m_width;
    int m_height;
    ConversionChoices m_placement;
    int m_opacity = kDefaultOpacity;
    bool m_shown = true;
};

}  // namespace varnel
