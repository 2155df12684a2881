#include "app/BitmapExport.hpp"

#include "export/BitmapFile.hpp"

namespace varnel {

bool WriteBitmapFile(const QImage& raster, const std::filesystem::path& path,
                     const FileCreator& createNew) {
    // Read from the scan lines of an RGB32 image; when the raster is one
    // already, as the window's is, this shares its pixels.
    const QImage rgb = raster.convertToFormat(QImage::Format_RGB32);
    const auto colourAt = [&rgb](int x, int y) {
        const QRgb pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x];
        return Rgb{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                   static_cast<std::uint8_t>(qBlue(pixel))};
    };
    return WriteBitmapFile(BitmapSource{rgb.width(), rgb.height(), colourAt}, path, createNew);
}

}  // namespace varnel
