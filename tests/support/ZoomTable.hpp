#pragma once

namespace varnel::testing {

// Zoom slider positions with the scale each gives (10 to the power
// (position - 100) / 100, as a float) and the label the dialog shows for it.
struct ZoomCase {
    int position;
    float scale;
    const char* label;
};

inline constexpr ZoomCase kZoomCases[] = {
    {0, 0.1f, "10.00%"},           {50, 0.31622776f, "31.62%"},   {99, 0.97723722f, "97.72%"}, {100, 1.0f, "100.00%"},
    {101, 1.02329302f, "102.33%"}, {130, 1.99526238f, "199.53%"}, {200, 10.0f, "1000.00%"},
};

}  // namespace varnel::testing
