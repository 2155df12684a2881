// Writes photograph-like sample pictures in the formats Qt writes - JPEG
// (baseline, progressive, grey), PNG (8 and 16 bits a channel, palette) and
// BMP (24 and 8 bits) - into a folder: for trying the programs by hand and
// for comparing builds.
//   make-sample-pictures FOLDER
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace {

QImage photoPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int texture = ((x * 7) ^ (y * 13)) & 63;
            line[x] = qRgb((x * 255 / width + texture) & 255, (y * 255 / height + texture / 2) & 255,
                           ((x + y) * 3 + texture) & 255);
        }
    }
    return image;
}

bool write(const QImage& image, const QString& path, int quality = -1, bool progressive = false) {
    QImageWriter writer(path);
    if (quality >= 0) writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (writer.write(image)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication::setAttribute(Qt::AA_PluginApplication);  // no display needed
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QImage photo = photoPicture(1021, 683);  // odd sizes, not a multiple of a JPEG block
    const QImage small = photoPicture(333, 97);
    bool ok = write(photo, folder + QStringLiteral("photo.jpg"), 85) &&
              write(photo, folder + QStringLiteral("photo-progressive.jpg"), 90, true) &&
              write(photo.convertToFormat(QImage::Format_Grayscale8), folder + QStringLiteral("photo-grey.jpg"), 80) &&
              write(photo, folder + QStringLiteral("photo.png")) &&
              write(small.convertToFormat(QImage::Format_RGBA64), folder + QStringLiteral("photo16.png")) &&
              write(small.convertToFormat(QImage::Format_Indexed8), folder + QStringLiteral("palette.png")) &&
              write(photo, folder + QStringLiteral("photo.bmp")) &&
              write(small.convertToFormat(QImage::Format_Indexed8), folder + QStringLiteral("palette.bmp"));
    return ok ? 0 : 1;
}
