#include "convert/Picture.hpp"

#include <QImageReader>

namespace {

bool IsAcceptedFormat(const QByteArray& format) {
    return format == "bmp" || format == "png" || format == "gif" || format == "jpeg";
}

}  // namespace

bool CImage::Load(const QString& path) {
    m_pixels = QImage();

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!IsAcceptedFormat(reader.format())) return false;

    // The size from the header, before anything is decoded, so that a
    // header claiming a huge picture fails at once.
    const QSize size = reader.size();
    if (size.isEmpty()) return false;
    const qint64 bytes = qint64{size.width()} * size.height() * 4;
    if (bytes > qint64{kAllocationLimitMb} * 1024 * 1024) return false;

    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull()) return false;
    Adopt(std::move(decoded));
    return true;
}

void CImage::Adopt(QImage decoded) {
    // In place where the layout allows it, so a large picture is not held twice.
    decoded.convertTo(QImage::Format_ARGB32);
    m_pixels = std::move(decoded);
}

varnel::PictureView CImage::View() const {
    return {m_pixels.width(), m_pixels.height(), m_pixels.constBits(), m_pixels.bytesPerLine()};
}
