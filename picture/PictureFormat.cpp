#include "PictureFormat.hpp"

#include <QImageReader>

namespace varnel {

bool IsAcceptedFormat(const QByteArray& format) {
    return format == "bmp" || format == "png" || format == "gif" || format == "jpeg";
}

bool IsPictureFile(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return IsAcceptedFormat(reader.format());
}

}  // namespace varnel
