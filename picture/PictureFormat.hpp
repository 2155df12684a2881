#pragma once

#include <QByteArray>
#include <QString>

namespace varnel {

// The formats Varnel takes pictures in, as Qt's image readers name them:
// BMP, PNG, GIF and JPEG.
bool IsAcceptedFormat(const QByteArray& format);

// Whether a file is a picture of those formats, told by its content, not its
// name, as a load tells it. Only the start of the file is read: a file that
// passes may still fail to load.
bool IsPictureFile(const QString& path);

}  // namespace varnel
