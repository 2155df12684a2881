#include "draw/ReferencePicture.hpp"

#include <algorithm>

namespace varnel {

ReferencePicture::ReferencePicture(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
    fit();
}

void ReferencePicture::setOpacity(int percent) { m_opacity = std::clamp(percent, kMinOpacity, kMaxOpacity); }

DoodleArea ReferencePicture::area() const {
    // The rule samples doodle pixel x at (x + offsetX) / scale: picture
    // column 0 begins at doodle x = -offsetX.
    const ConversionOptions& options = placement();
    const auto scale = static_cast<double>(options.scale);
    return {-static_cast<double>(options.offsetX), -static_cast<double>(options.offsetY), m_width * scale,
            m_height * scale};
}

}  // namespace varnel
