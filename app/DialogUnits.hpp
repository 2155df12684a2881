#pragma once

#include <QLatin1String>
#include <QWidget>

namespace varnel {

// Varnel's windows are laid out in dialog units: a quarter of the dialog
// font's average character width across and an eighth of its height down.
// Each window fixes its font's base units, so a layout never depends on the
// fonts a machine happens to have.
struct DialogUnits {
    int baseX;  // pixels of the font's average character width
    int baseY;  // pixels of the font's character height

    // Rounded to the nearest pixel, halves up.
    constexpr int X(int units) const { return (units * baseX + 2) / 4; }
    constexpr int Y(int units) const { return (units * baseY + 4) / 8; }
};

struct ControlPlace {
    const char* objectName;
    int x, y, width, height;  // dialog units
};

template <typename Control>
Control* Place(Control* control, const ControlPlace& place, DialogUnits units) {
    control->setObjectName(QLatin1String(place.objectName));
    control->setGeometry(units.X(place.x), units.Y(place.y), units.X(place.width), units.Y(place.height));
    return control;
}

}  // namespace varnel
