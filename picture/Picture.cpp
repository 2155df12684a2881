#include "Picture.hpp"

#include <QImageReader>

#include "PictureFormat.hpp"

namespace varnel {

namespace {

QImage HeldForm(QImage decoded) {
    // In place where the layout allows it, so a large picture is not held twice.
    decoded.convertTo(QImage::Format_ARGB32);
    return decoded;
}

}  // namespace

Picture::Picture(QImage decoded) : m_pixels(HeldForm(std::move(decoded))) {}

bool Picture::load(const QString& path) {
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
    m_pixels = HeldForm(std::move(decoded));
    return true;
}

PictureView Picture::view() const {
    return {m_pixels.width(), m_pixels.height(), m_pixels.constBits(), m_pixels.bytesPerLine()};
}

}  // namespace varnel
