#pragma once

#include <QLatin1String>
#include <QWidget>

namespace varnel {

// Varnel's windows are laid out in units of their font: a quarter of its
// average character width across and an eighth of its height down, so that
// the widgets keep their proportions to the text. Each window fixes its
// font's measures in pixels, so a layout never depends on the fonts a
// machine happens to have.
struct LayoutUnits {
    int baseX;  // pixels of the font's average character width
    int baseY;  // pixels of the font's character height

    // Rounded to the nearest pixel, halves up.
    constexpr int x(int units) const { return (units * baseX + 2) / 4; }
    constexpr int y(int units) const { return (units * baseY + 4) / 8; }
};

struct ControlPlace {
    const char* objectName;
    int x, y, width, height;  // layout units
};

template <typename Control>
Control* placeControl(Control* control, const ControlPlace& place, LayoutUnits units) {
    control->setObjectName(QLatin1String(place.objectName));
    control->setGeometry(units.x(place.x), units.y(place.y), units.x(place.width), units.y(place.height));
    return control;
}

}  // namespace varnel
