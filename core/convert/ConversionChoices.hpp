#pragma once

#include <string>

#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"

namespace varnel {

// The positions a control of the conversion options can take.
struct ControlRange {
    int minimum = 0;
    int maximum = 0;
    int clamped(int position) const { return position < minimum ? minimum : position > maximum ? maximum : position; }
};

//                                          minimum            maximum
inline constexpr ControlRange kThresholdRange{0, kThresholdMax};
inline constexpr ControlRange kZoomRange{kZoomPositionMin, kZoomPositionMax};
// The gamma in hundredths: position p is the gamma p / 100.
inline constexpr ControlRange kGammaRange{static_cast<int>(kGammaMin * 100), static_cast<int>(kGammaMax * 100)};
inline constexpr ControlRange kContrastRange{kContrastMin, kContrastMax};

// The conversion options as the options dialog edits them, with the rules
// that tie its controls together. The window's dialog and the web page's
// each show the positions and labels read here and forward the user's
// changes; neither decides anything of its own.
class ConversionChoices {
public:
    // The rule's options with the method's own thresholds, the zoom at 1,
    // the gamma at its nearest position.
    explicit ConversionChoices(const MethodOptions& method = {});

    const ConversionOptions& options() const { return m_options; }
    const MethodOptions& method() const { return m_method; }
    // The options as the preview shows them while a drag moves the picture
    // by (dx, dy) more.
    ConversionOptions draggedBy(int dx, int dy) const;

    int zoomPosition() const { return m_zoomPosition; }
    int gammaPosition() const;
    bool samplesAreas() const { return m_method.effectiveResampling() == Resampling::Area; }
    // "100%" until the zoom is first set, then the zoom in percent with two
    // decimals: "102.33%".
    std::string zoomLabel() const;
    std::string gammaLabel() const;  // "1.00"

    // The threshold moved keeps its position and pushes the other along,
    // so that low never exceeds high.
    void setThresholdLow(int position);
    void setThresholdHigh(int position);
    void setZoomPosition(int position);
    void resetZoom();
    void resetOffset();
    // The picture moved by a finished drag; offsets have no bound, but stay
    // within 32 bits.
    void moveBy(int dx, int dy);
    // The whole picture of width x height pixels in the doodle, centred; the
    // zoom at the position nearest to the scale fitted.
    void fit(int width, int height);
    // A pinch of two fingers, measured from its start: the zoom at the
    // position nearest to the start's scale times factor, and the picture
    // point that was under doodle point from (in doodle pixels, fractions
    // too) now under to, so the picture follows the fingers.
    void beginPinch();
    void pinchTo(double factor, double fromX, double fromY, double toX, double toY);
    // Thresholds left at the old method's own become the new method's own:
    // the rule's 256 and 512 would cut a photograph's tones off as black and
    // white points. The method comes with its own sampling.
    void setMethod(ConversionMethod method);
    // Area sampling or the nearest pixel, for this method.
    void setAreaSampling(bool area);
    void setGammaPosition(int position);
    void setContrast(int contrast);
    void setInvert(bool invert);

private:
    ConversionOptions m_options;
    MethodOptions m_method;
    int m_zoomPosition = kZoomPositionOne;
    bool m_zoomSet = false;
    ConversionOptions m_pinchStart;
};

}  // namespace varnel
