#pragma once

#include <QImage>
#include <filesystem>

#include "platform/File.hpp"

namespace varnel {

// Stores the raster, at its own width and height, as a 24-bit BMP file at
// path. Returns false when the file cannot be written, whatever step fails;
// the file at path is then as it was. The raster is only read.
bool WriteBitmapFile(const QImage& raster, const std::filesystem::path& path,
                     const FileCreator& createNew = CreateNewFile);

}  // namespace varnel
