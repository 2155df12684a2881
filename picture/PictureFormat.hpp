#pragma once

#include <QByteArray>
#include <filesystem>

namespace varnel {

// The formats Varnel takes pictures in, as Qt's image readers name them:
// BMP, PNG, GIF, JPEG, TIFF and WebP.
bool isAcceptedFormat(const QByteArray& format);

// Whether a file is a picture of those formats, told by its content, not its
// name, by the core's rule that the web page follows too (Qt's readers tell
// the same): opened as a load opens it, so a FIFO or a device is no picture
// and never waited for. Only the start of the file is read: a file that
// passes may still fail to load.
bool isPictureFile(const std::filesystem::path& path);

}  // namespace varnel
