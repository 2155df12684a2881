#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

namespace varnel::bench {

// One whole decode of a picture file by Qt's reader and nothing more: the
// yardstick of the loading benchmarks. Null when the file cannot be read.
inline QImage readWhole(const QString& path) {
    QImageReader reader(path);
    reader.setAllocationLimit(1024);
    QImage image;
    reader.read(&image);
    return image;
}

}  // namespace varnel::bench
