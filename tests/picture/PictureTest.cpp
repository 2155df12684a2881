#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QBuffer>
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

#include "Picture.hpp"
#include "PictureFormat.hpp"
#include "QtPath.hpp"
#include "format/PictureSignature.hpp"
#include "platform/File.hpp"
#include "support/TiffFile.hpp"

using varnel::Picture;
using namespace varnel::testing::tiff;

namespace {

QString fixture(const char* name) { return QStringLiteral(VARNEL_PICTURE_FIXTURES "/") + QString::fromLatin1(name); }

bool load(Picture& picture, const QString& path) { return picture.load(varnel::pathFromQString(path)); }

// A file of the bytes given in the folder, closed again; its path.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb colourAt(const Picture& picture, int x, int y) {
    const QRgb word = picture.colourAt(x, y);
    return {qRed(word), qGreen(word), qBlue(word)};
}

TEST(Picture, KeepsTheColourStoredUnderTransparency) {
    const struct {
        const char* file;
        int x, y;
        Rgb colour;
    } cases[] = {
        {"transparent.gif", 0, 0, {255, 255, 255}},
        {"transparent.gif", 1, 0, {10, 200, 30}},   // the transparent entry's own colour
        {"rgba.png", 0, 0, {60, 120, 180}},         // alpha 0: the stored colour, not black
        {"rgba.png", 1, 0, {128, 128, 128}},        // alpha 64, nothing blended in
        {"palette-trns.png", 0, 0, {200, 20, 40}},  // transparent palette entry
        {"palette-trns.png", 1, 0, {1, 2, 3}},
        {"animated.gif", 1, 1, {0, 0, 0}},  // the first frame
    };
    for (const auto& c : cases) {
        Picture picture;
        ASSERT_TRUE(load(picture, fixture(c.file))) << c.file;
        EXPECT_EQ(colourAt(picture, c.x, c.y), c.colour) << c.file << " at " << c.x << "," << c.y;
    }
}

TEST(Picture, TellsTheFormatByContentAndRefusesTheRest) {
    QTemporaryDir dir;
    const QString jpegNamedPng = dir.filePath(QStringLiteral("photo.png"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(qRgb(20, 40, 200));
    ASSERT_TRUE(QImageWriter(jpegNamedPng, "jpeg").write(photo));  // and closed: Windows shares no file being written
    const QString bmp = dir.filePath(QStringLiteral("picture.jpeg"));
    ASSERT_TRUE(photo.save(bmp, "bmp"));

    auto write = [&dir](const char* name, const QByteArray& bytes) { return writeFile(dir, name, bytes); };
    const QString text = write("notes.jpg", "not a picture at all\n");
    // A picture that Qt reads itself on every system, but not of the four formats.
    const QString netpbm = write("netpbm.png", QByteArray("P6\n2 1\n255\n\x10\x20\x30\x40\x50\x60", 17));
    const QString empty = write("empty.gif", QByteArray());

    const struct {
        QString path;
        bool loads;
    } cases[] = {
        {jpegNamedPng, true}, {bmp, true},
        {text, false},        {netpbm, false},
        {empty, false},       {dir.filePath(QStringLiteral("missing.png")), false},
        {dir.path(), false},  {fixture("huge.png"), false},
    };
    for (const auto& c : cases) {
        Picture picture;
        EXPECT_EQ(load(picture, c.path), c.loads) << c.path.toStdString();
        EXPECT_EQ(picture.isNull(), !c.loads) << c.path.toStdString();
    }

    Picture picture;
    ASSERT_TRUE(load(picture, jpegNamedPng));
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 30);
    const Rgb colour = colourAt(picture, 10, 10);
    EXPECT_NEAR(colour.b, 200, 8);  // lossy, but blue stays blue
    EXPECT_FALSE(load(picture, text));
    EXPECT_TRUE(picture.isNull());  // a failed load leaves nothing behind
}

// The core tells pictures from saves by their first bytes, for the window and
// the web page alike; Qt's readers, which decode them, tell the same.
TEST(Picture, TheCoresRuleAndQtsReadersTellTheSamePictures) {
    QTemporaryDir dir;
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(qRgb(20, 40, 200));
    QStringList paths;
    for (const char* format : {"bmp", "png", "jpeg", "tiff", "webp"}) {  // Qt writes no GIF
        const QString path = dir.filePath(QStringLiteral("picture.") + QLatin1String(format));
        ASSERT_TRUE(QImageWriter(path, format).write(photo)) << format;
        paths << path;
    }
    for (const char* name :
         {"animated.gif", "transparent.gif", "cmyk.jpg", "ramp.bmp", "palette-trns.png", "truncated.bmp"}) {
        paths << fixture(name);
    }
    auto write = [&dir](const char* name, const QByteArray& bytes) { return writeFile(dir, name, bytes); };
    paths << write("notes.jpg", "not a picture at all\n") << write("empty.gif", QByteArray())
          << write("netpbm.png", QByteArray("P6\n2 1\n255\n\x10\x20\x30\x40\x50\x60", 17))
          << write("sound.webp", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray start = file.peek(varnel::kPictureSignatureSize);
        const auto told = varnel::pictureFormatOf(
            std::span(reinterpret_cast<const std::uint8_t*>(start.constData()), std::size_t(start.size())));
        const QByteArray qtFormat = QImageReader(&file).format();
        EXPECT_EQ(told.has_value(), varnel::isAcceptedFormat(qtFormat)) << path.toStdString();
        if (told) {
            EXPECT_EQ(QString::fromLatin1(varnel::pictureFormatName(*told).data()).toLower(),
                      QString::fromLatin1(qtFormat))
                << path.toStdString();
        }
        EXPECT_EQ(varnel::isPictureFile(varnel::pathFromQString(path)), told.has_value()) << path.toStdString();
    }
}

// Pictures that were refused though sound, accepted with pixels the heap
// happened to hold, or that cost seconds and hundreds of megabytes or hung.
// Each must give one answer, at once, on every run.
TEST(Picture, BadPicturesGiveOneAnswerAtOnce) {
    QTemporaryDir dir;
#ifndef _WIN32
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = QStringLiteral("/dev/zero");
#else
    const QString fifo = QStringLiteral("\\\\.\\pipe\\varnel-none");  // no such pipe
    const QString device = QStringLiteral("NUL");
#endif

    Picture ramp;
    ASSERT_TRUE(load(ramp, fixture("ramp.bmp")));
    const Rgb unset{9, 9, 9};  // palette entry 0
    const Rgb grey200{200, 200, 200};
    const Rgb grey100{100, 100, 100};

    const struct {
        QString path;
        bool loads;
        // expectedDoodle colours by row from the top, or nothing to compare.
        std::function<Rgb(int x, int y)> colour;
    } cases[] = {
        // Rows top first: the same picture as the usual bottom first.
        {fixture("ramp-top-down.bmp"), true, [&ramp](int x, int y) { return colourAt(ramp, x, y); }},
        // Rows cut short: refused, not completed from whatever memory held.
        {fixture("truncated.bmp"), false, {}},
        // 67 bytes declaring 10 x 16,383,749 pixels.
        {fixture("declared-huge.bmp"), false, {}},
        // Run-length rows with a jump and an early end: what the file leaves
        // unset is palette entry 0, never the heap's leftovers.
        {fixture("rle-holes.bmp"), true,
         [&](int x, int y) {
             if (y == 7 && x < 4) return grey200;
             if (y == 4 && x >= 6 && x < 9) return grey100;
             return unset;
         }},
        // Too big to hold: past the memory budget, refused before decoding.
        {fixture("huge.png"), false, {}},
        {fixture("huge.gif"), false, {}},  // 16383 x 16383: twice the memory of other formats
        // Not a regular file: refused without waiting for a writer.
        {fifo, false, {}},
        {dir.path(), false, {}},
        {device, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (int run = 0; run < 2; ++run) {
            Picture picture;
            QElapsedTimer timer;
            timer.start();
            EXPECT_EQ(load(picture, c.path), c.loads);
            EXPECT_LT(timer.elapsed(), 10000);  // a hang, not a speed goal
            if (!c.loads || !c.colour) continue;
            ASSERT_EQ(picture.width(), 16);
            ASSERT_EQ(picture.height(), 8);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    ASSERT_EQ(colourAt(picture, x, y), c.colour(x, y)) << x << ", " << y;
                }
            }
        }
    }
    EXPECT_EQ(colourAt(ramp, 3, 2), (Rgb{45, 60, 35}));  // the ramp reads the right way up
    // Telling a file by its content opens it the same careful way.
    for (const QString& path : {fifo, dir.path(), device}) {
        EXPECT_FALSE(varnel::isPictureFile(varnel::pathFromQString(path))) << path.toStdString();
    }
    EXPECT_TRUE(varnel::isPictureFile(varnel::pathFromQString(fixture("ramp-top-down.bmp"))));
}

// A photo-like picture: smooth shading, hard edges and fine noise.
QImage photoLike(int width, int height, bool grey) {
    QImage image(width, height, QImage::Format_RGB32);
    unsigned state = 7u * width + height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = static_cast<int>((state >> 16) % 21) - 10;
            const int shade = static_cast<int>(127 + 120 * std::sin(x * 0.04) * std::cos(y * 0.06));
            const int edge = (x / 29 + y / 17) % 2 ? 50 : 0;
            const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
            image.setPixel(x, y,
                           qRgb(clamp(shade - edge + noise), clamp(255 - shade + noise), clamp((x + y) % 256 + noise)));
        }
    }
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

// Where the format's reader decodes a rectangle, loading for a conversion
// holds only the sampled rectangle, with exactly the whole decode's pixels;
// other formats are decoded whole. Either way the doodle is the same.
TEST(Picture, ALoadForAConversionHoldsTheWholeLoadsPixels) {
    QTemporaryDir dir;
    struct File {
        QString path;
        bool region;  // whether only the sampled rectangle is decoded
    };
    std::vector<File> files;
    const struct {
        int width, height;
        bool grey, progressive;
    } written[] = {
        {1, 1, false, false},    {8, 8, false, true},      {17, 9, true, false},      {193, 65, false, false},
        {193, 65, true, true},   {640, 480, false, true},  {1001, 733, false, false}, {1001, 733, true, false},
        {2049, 31, false, true}, {31, 1025, false, false},
    };
    for (const auto& w : written) {
        const QString path = dir.filePath(QStringLiteral("%1x%2-%3-%4.jpg")
                                              .arg(w.width)
                                              .arg(w.height)
                                              .arg(w.grey ? "grey" : "colour")
                                              .arg(w.progressive ? "progressive" : "baseline"));
        QImageWriter writer(path, "jpeg");  // colour halved both ways (4:2:0)
        writer.setProgressiveScanWrite(w.progressive);
        writer.setQuality(80);
        ASSERT_TRUE(writer.write(photoLike(w.width, w.height, w.grey))) << path.toStdString();
        files.push_back({path, true});
    }
    for (const char* name : {"sampled-444.jpg", "sampled-444-progressive.jpg", "sampled-422.jpg",
                             "sampled-440-progressive.jpg", "cmyk.jpg"}) {
        files.push_back({fixture(name), true});
    }
    for (const char* format : {"png", "bmp"}) {
        const QString path = dir.filePath(QStringLiteral("photo.") + QLatin1String(format));
        ASSERT_TRUE(photoLike(301, 99, false).save(path, format));
        files.push_back({path, false});
    }
    files.push_back({fixture("animated.gif"), false});  // Qt writes no GIF

    for (const File& file : files) {
        SCOPED_TRACE(file.path.toStdString());
        Picture whole;
        ASSERT_TRUE(load(whole, file.path));
        const int width = whole.width();
        const int height = whole.height();
        const float smallest = varnel::scaleOfZoomPosition(varnel::kZoomPositionMin);
        const float largest = varnel::scaleOfZoomPosition(varnel::kZoomPositionMax);
        const varnel::ConversionOptions cases[] = {
            {},
            {0, 768, 13, 7, 1.0f},                       // unaligned
            {256, 512, width - 100, height - 10, 1.0f},  // the far corner
            {256, 512, width - 1, height - 1, 1.0f},     // its last pixel
            {256, 512, -150, -40, 1.0f},                 // moved right and down
            {256, 512, 3, 5, smallest},                  // everything zoom 0 samples
            {256, 512, width * 10 - 500, height * 10 - 100, largest},
            {256, 512, -15, -25, largest},  // column 0 widened
            {300, 400, 37, 11, 0.37f},
            {300, 400, width, 0, 1.0f},                 // just beyond the right edge
            {300, 400, 0, -64, 1.0f},                   // just above
            {300, 400, 2147483647, -2147483647, 1.0f},  // far beyond
        };
        for (const varnel::ConversionOptions& options : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "offsets " << options.offsetX << "," << options.offsetY << " scale " << options.scale);
            Picture part;
            ASSERT_TRUE(part.loadForConversion(varnel::pathFromQString(file.path), options));
            ASSERT_EQ(part.width(), width);
            ASSERT_EQ(part.height(), height);
            const varnel::PictureRect region = varnel::sampledRegion(width, height, options);
            const varnel::PictureView view = part.view();
            if (file.region && region.isEmpty()) {
                EXPECT_EQ(view.bits, nullptr);  // nothing decoded
            } else if (file.region) {
                EXPECT_EQ(view.originX, region.x);
                EXPECT_EQ(view.originY, region.y);
            }
            for (int y = region.y; y < region.y + region.height; ++y) {
                for (int x = region.x; x < region.x + region.width; ++x) {
                    ASSERT_EQ(part.colourAt(x, y), whole.colourAt(x, y)) << x << ", " << y;
                }
            }
            varnel::Doodle fromPart, fromWhole;
            varnel::convertImageToDoodle(view, options, fromPart);
            varnel::convertImageToDoodle(whole.view(), options, fromWhole);
            ASSERT_EQ(fromPart, fromWhole);
        }
    }
}

// A load for a conversion refuses exactly what a whole load refuses, even
// where it would decode nothing or only a corner, and damage below the rows
// it decodes counts as in a whole load.
TEST(Picture, ALoadForAConversionRefusesWhatAWholeLoadRefuses) {
    QTemporaryDir dir;
    const auto jpegBytes = [&](bool progressive) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(progressive);
        EXPECT_TRUE(writer.write(photoLike(300, 400, false)));
        return buffer.data();
    };
    const auto save = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QByteArray bytes = jpegBytes(false);
    const QByteArray progressive = jpegBytes(true);
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    ASSERT_TRUE(bytes.endsWith("\xFF\xD9"));
    const qsizetype late = bytes.size() * 3 / 4;  // in the scan data, far below the first 64 rows

    // The same data declaring 60000 x 60000 pixels: far past the budget.
    QByteArray huge = bytes;
    for (const qsizetype at : {frame + 5, frame + 7}) {
        huge[at] = static_cast<char>(0xEA);
        huge[at + 1] = static_cast<char>(0x60);
    }
    const QByteArray unknownMarker("\xFF\xF2", 2);       // a reserved marker
    const QByteArray secondScan("\xFF\xDA\x00\x02", 4);  // a scan in a file of one scan
    const QByteArray badTable("\xFF\xC4\x00\x03\x00", 5);
    const struct {
        QString path;
        bool loads;
    } files[] = {
        {save("sound.jpg", bytes), true},
        {save("huge.jpg", huge), false},
        {save("cut-in-header.jpg", bytes.left(frame + 4)), false},
        // Decoders end a scan cut short, or a picture with more after its
        // end, with at most a warning.
        {save("cut-in-data.jpg", bytes.left(late)), true},
        {save("more-after-end.jpg", bytes + QByteArray(100, '\xFF') + "\xFF\xF2"), true},
        {save("unknown-marker.jpg", bytes.left(late) + unknownMarker + bytes.mid(late)), false},
        {save("second-scan.jpg", bytes.chopped(2) + secondScan + "\xFF\xD9"), false},
        {save("bad-table.jpg", bytes.left(late) + badTable + bytes.mid(late)), false},
        {save("progressive-bad-table.jpg", progressive.chopped(2) + badTable + "\xFF\xD9"), false},
        {fixture("huge.png"), false},
        {fixture("huge.gif"), false},
        {fixture("truncated.bmp"), false},
        {fixture("declared-huge.bmp"), false},
        {dir.path(), false},
        {dir.filePath(QStringLiteral("missing.jpg")), false},
    };
    const varnel::ConversionOptions cases[] = {
        {}, {256, 512, 200, 390, 1.0f}, {256, 512, 59990, 59990, 1.0f}, {256, 512, -1000, 0, 1.0f}};
    for (const auto& file : files) {
        Picture whole;
        ASSERT_EQ(load(whole, file.path), file.loads) << file.path.toStdString();
        for (const varnel::ConversionOptions& options : cases) {
            SCOPED_TRACE(::testing::Message()
                         << file.path.toStdString() << " offsets " << options.offsetX << "," << options.offsetY);
            Picture part;
            ASSERT_EQ(part.loadForConversion(varnel::pathFromQString(file.path), options), file.loads);
            EXPECT_EQ(part.isNull(), !file.loads);
            if (!file.loads) continue;
            varnel::Doodle fromPart, fromWhole;
            varnel::convertImageToDoodle(part.view(), options, fromPart);
            varnel::convertImageToDoodle(whole.view(), options, fromWhole);
            EXPECT_EQ(fromPart, fromWhole);
        }
    }
}

// A file that asks for the load to stop once a read comes to a given offset,
// the way the user's cancel comes while the picture is still being read.
class StopsAtOffset final : public varnel::FileStream {
public:
    StopsAtOffset(std::unique_ptr<varnel::FileStream> inner, std::int64_t at, std::stop_source& stop,
                  std::int64_t& bytesAfterStop)
        : m_inner(std::move(inner)), m_at(at), m_stop(stop), m_bytesAfterStop(bytesAfterStop) {}
    const std::filesystem::path& path() const override { return m_inner->path(); }
    void seek(std::int64_t offset, varnel::SeekFrom from) override {
        m_inner->seek(offset, from);
        m_position = (from == varnel::SeekFrom::Begin ? 0 : m_position) + offset;
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        const bool stopped = m_stop.stop_requested();
        if (m_position >= m_at) m_stop.request_stop();
        const std::size_t count = m_inner->read(buffer);
        if (stopped) m_bytesAfterStop += static_cast<std::int64_t>(count);
        m_position += static_cast<std::int64_t>(count);
        return count;
    }
    void write(std::span<const std::uint8_t> bytes) override { m_inner->write(bytes); }
    void flush() override { m_inner->flush(); }
    std::uint64_t size() override { return m_inner->size(); }

private:
    std::unique_ptr<varnel::FileStream> m_inner;
    std::int64_t m_at;
    std::stop_source& m_stop;
    std::int64_t& m_bytesAfterStop;
    std::int64_t m_position = 0;
};

TEST(Picture, AStoppedLoadGivesNoPictureAndReadsNoFurther) {
    QTemporaryDir dir;
    const QImage photo = photoLike(600, 400, false);
    QStringList files;
    // Not WebP: its reader takes the whole file in one read, so no read
    // comes after the offset to ask for the stop.
    for (const char* format : {"png", "jpg", "bmp", "tif"}) {
        files << dir.filePath(QStringLiteral("photo.") + QLatin1String(format));
        ASSERT_TRUE(photo.save(files.back()));
    }
    files << fixture("animated.gif") << fixture("rle-holes.bmp");
    for (const QString& file : files) {
        const auto path = varnel::pathFromQString(file);
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
        Picture whole;
        ASSERT_TRUE(whole.load(path, {}, varnel::openExistingFile)) << file.toStdString();
        // Before anything is read, in the header, half-way.
        for (const std::int64_t at : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{20}, size / 2}) {
            std::stop_source stop;
            if (at < 0) stop.request_stop();
            std::int64_t bytesAfterStop = 0;
            const varnel::FileOpener opener = [&](const std::filesystem::path& opened, varnel::FileAccess access) {
                return std::make_unique<StopsAtOffset>(varnel::openExistingFile(opened, access), at, stop,
                                                       bytesAfterStop);
            };
            Picture picture(photo);
            EXPECT_FALSE(picture.load(path, stop.get_token(), opener)) << file.toStdString() << " stopped at " << at;
            EXPECT_TRUE(picture.isNull());
            // Only the checks of a header may still read a little.
            EXPECT_LE(bytesAfterStop, 1024) << file.toStdString() << " stopped at " << at;
        }
    }
}

// A TIFF of one strip of 8-bit grey: its header, one directory and pixels.
QByteArray tiffFile(std::uint32_t width, std::uint32_t height, std::uint32_t stripBytes, const QByteArray& pixels) {
    return tiffOf({{256, 4, {width}},
                   {257, 4, {height}},
                   {258, 3, {8}},
                   {259, 3, {1}},
                   {262, 3, {1}},
                   {kStripOffsets, 4, {}},
                   {277, 3, {1}},
                   {278, 4, {height}},
                   {kStripByteCounts, 4, {stripBytes}}},
                  {pixels});
}

// The header of a lossless WebP of the given size, with no picture after it.
QByteArray webpHeader(int width, int height) {
    const std::uint32_t bits = std::uint32_t(width - 1) | std::uint32_t(height - 1) << 14;
    QByteArray chunk("VP8L", 4);
    const char size[4] = {5, 0, 0, 0};
    chunk.append(size, 4);
    chunk.append(char(0x2F));
    for (int i = 0; i < 4; ++i) chunk.append(char((bits >> (8 * i)) & 0xFF));
    chunk.append(char(0));  // padding to an even size
    QByteArray riff("RIFF", 4);
    const std::uint32_t riffSize = 4 + std::uint32_t(chunk.size());
    for (int i = 0; i < 4; ++i) riff.append(char((riffSize >> (8 * i)) & 0xFF));
    return riff + "WEBP" + chunk;
}

// TIFF and WebP come in by their content with the pixels they store, and
// are refused as the other formats are: a picture past the memory budget
// before anything is decoded, a file cut short, a header that lies.
TEST(Picture, TiffAndWebpHoldWhatTheyStoreAndAreRefusedLikeTheRest) {
    QTemporaryDir dir;
    const QImage photo = photoLike(97, 61, false);
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(png));
    Picture reference;
    ASSERT_TRUE(load(reference, png));

    const auto write = [&dir](const char* name, const QByteArray& bytes) { return writeFile(dir, name, bytes); };
    const auto writeImage = [&](const char* name, const char* format, int quality, int compression) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImageWriter writer(path, format);
        writer.setQuality(quality);
        if (compression >= 0) writer.setCompression(compression);
        EXPECT_TRUE(writer.write(photo)) << name;
        return path;
    };
    const QString tiff = writeImage("photo.tif", "tiff", -1, 0);
    const QString lzw = writeImage("lzw.png", "tiff", -1, 1);        // named as another format
    const QString webp = writeImage("photo.webp", "webp", 100, -1);  // lossless
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    QByteArray grey;
    for (int i = 0; i < 12; ++i) grey.append(char(i * 20));

    const struct {
        QString path;
        bool loads;
    } cases[] = {
        {tiff, true},
        {lzw, true},
        {webp, true},
        {write("cut.tif", bytesOf(tiff).left(bytesOf(tiff).size() / 2)), false},
        {write("cut.webp", bytesOf(webp).left(bytesOf(webp).size() / 2)), false},
        // 60000 x 60000 in a file of a few bytes: past the budget.
        {write("declared-huge.tif", tiffFile(60000, 60000, 60000u * 60000u, grey)), false},
        // A strip that claims more bytes than the file holds: libtiff counts
        // them from the size, and the pixels are all there.
        {write("lying-strip.tif", tiffFile(4, 3, 4000000000u, grey)), true},
        {write("grey.tif", tiffFile(4, 3, 12, grey)), true},
        {write("declared-huge.webp", webpHeader(16384, 16384)), false},
        {write("small-header.webp", webpHeader(3, 2)), false},  // nothing after it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Picture picture;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(load(picture, c.path), c.loads);
        EXPECT_LT(timer.elapsed(), 10000);  // a hang, not a speed goal
        EXPECT_EQ(picture.isNull(), !c.loads);
        EXPECT_TRUE(varnel::isPictureFile(varnel::pathFromQString(c.path)));
        if (c.loads && picture.width() == photo.width()) {
            ASSERT_EQ(picture.height(), photo.height());
            for (int y = 0; y < photo.height(); ++y) {
                for (int x = 0; x < photo.width(); ++x) {
                    ASSERT_EQ(colourAt(picture, x, y), colourAt(reference, x, y)) << x << ", " << y;
                }
            }
        }
    }
    Picture small;
    ASSERT_TRUE(load(small, dir.filePath(QStringLiteral("grey.tif"))));
    EXPECT_EQ(colourAt(small, 1, 2), (Rgb{180, 180, 180}));
}

// However a TIFF marks its alpha, a transparent pixel keeps the colour stored
// under it and the others their own, as in a PNG of the same picture.
TEST(Picture, ATiffWithAlphaGivesThePixelsItsPngGives) {
    QTemporaryDir dir;
    enum ExtraSample : std::uint32_t { kUnspecified = 0, kAssociated = 1, kUnassociated = 2 };
    const struct {
        std::uint32_t bits;
        std::uint32_t alpha;
        std::uint32_t moreSamples;  // extra samples after the alpha
        bool bigEndian;
        bool bigTiff = false;
    } cases[] = {
        {8, kUnassociated, 0, false},      {8, kUnassociated, 0, true},  {8, kUnassociated, 2, false},
        {16, kUnassociated, 0, false},     {16, kUnassociated, 0, true}, {8, kAssociated, 0, false},
        {16, kAssociated, 0, false},       {8, kUnspecified, 0, false},  {8, kUnassociated, 0, false, true},
        {8, kUnassociated, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bits << " bits, extra sample " << c.alpha << " and " << c.moreSamples
                                          << (c.bigEndian ? ", big-endian" : "") << (c.bigTiff ? ", BigTIFF" : ""));
        // The left half fully transparent over white, the right half opaque
        // or, where alpha is stored straight, partly transparent.
        QImage picture(24, 4, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = x < 12 ? 0 : (c.alpha != kAssociated && x % 3 == 0) ? 100 : 255;
                picture.setPixel(x, y, x < 12 ? qRgba(255, 255, 255, 0) : qRgba(x * 10, y * 60, 250 - x * 10, alpha));
            }
        }
        const QString png = dir.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(picture.save(png));
        Picture reference;
        ASSERT_TRUE(load(reference, png));

        const std::uint32_t samples = 4 + c.moreSamples;
        QByteArray strip;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // Associated alpha: colours multiplied by it, but some
                // writers leave the colour of a transparent pixel.
                for (std::uint32_t s = 0; s < samples; ++s) {
                    const int value = s == 0   ? qRed(p)
                                      : s == 1 ? qGreen(p)
                                      : s == 2 ? qBlue(p)
                                      : s == 3 ? qAlpha(p)
                                               : 77;
                    const int word = c.bits == 16 ? value * 257 : value;
                    if (c.bits == 16 && !c.bigEndian) strip.append(char(word & 0xFF));
                    if (c.bits == 16) strip.append(char(word >> 8));
                    if (c.bits == 16 && c.bigEndian) strip.append(char(word & 0xFF));
                    if (c.bits == 8) strip.append(char(word));
                }
            }
        }
        std::vector<std::uint32_t> extraSamples(1 + c.moreSamples, kUnspecified);
        extraSamples[0] = c.alpha;
        const QByteArray tiff = tiffOf({{256, 3, {24}},
                                        {257, 3, {4}},
                                        {258, 3, std::vector<std::uint32_t>(samples, c.bits)},
                                        {259, 3, {1}},
                                        {262, 3, {2}},
                                        {kStripOffsets, 4, {}},
                                        {277, 3, {samples}},
                                        {278, 3, {4}},
                                        {kStripByteCounts, 4, {}},
                                        {338, 3, extraSamples}},
                                       {strip}, c.bigEndian, c.bigTiff);
        const QString path = dir.filePath(QStringLiteral("picture.tif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tiff);
        file.close();

        Picture loaded;
        ASSERT_TRUE(load(loaded, path));
        ASSERT_EQ(loaded.width(), 24);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                ASSERT_EQ(colourAt(loaded, x, y), colourAt(reference, x, y)) << x << ", " << y;
            }
        }
    }
}

// libtiff decodes a strip or a tile whole, with every sample of its pixels,
// before Qt takes their colours: a picture of many samples a pixel in one
// strip holds far more than its colours, and is refused before decoding;
// the same picture in small strips or tiles is not.
TEST(Picture, ATiffIsRefusedForWhatItsDecoderHolds) {
    struct BudgetRestored {
        ~BudgetRestored() { Picture::lowerMemoryBudget(Picture::kMemoryBudget); }
    } restored;
    Picture::lowerMemoryBudget(std::uint64_t{16} << 20);
    QTemporaryDir dir;
    // 300 x 300 RGB pixels with 253 extra samples: 352 KB as held, 23 MB
    // as stored.
    constexpr std::uint32_t kSide = 300;
    constexpr std::uint32_t kSamples = 256;
    const std::vector<std::uint32_t> bits(kSamples, 8);
    const std::vector<std::uint32_t> extra(kSamples - 3, 0);
    const auto layout = [&](std::uint32_t rowsPerStrip, std::uint32_t tile, bool bigTiff) {
        std::vector<TiffTag> tags{{256, 3, {kSide}}, {257, 3, {kSide}},    {258, 3, bits}, {259, 3, {8}},
                                  {262, 3, {2}},     {277, 3, {kSamples}}, {338, 3, extra}};
        std::vector<QByteArray> chunks;
        if (tile != 0) {
            const std::uint32_t across = (kSide + tile - 1) / tile;
            chunks.assign(across * across, deflated(QByteArray(qsizetype(tile) * tile * kSamples, '\0')));
            tags.insert(tags.end(),
                        {{322, 3, {tile}}, {323, 3, {tile}}, {kTileOffsets, 4, {}}, {kTileByteCounts, 4, {}}});
        } else {
            for (std::uint32_t row = 0; row < kSide; row += rowsPerStrip) {
                const std::uint32_t rows = std::min(rowsPerStrip, kSide - row);
                chunks.push_back(deflated(QByteArray(qsizetype(rows) * kSide * kSamples, '\0')));
            }
            tags.insert(tags.end(), {{kStripOffsets, 4, {}}, {278, 3, {rowsPerStrip}}, {kStripByteCounts, 4, {}}});
        }
        std::sort(tags.begin(), tags.end(), [](const TiffTag& a, const TiffTag& b) { return a.tag < b.tag; });
        return tiffOf(tags, chunks, false, bigTiff);
    };
    const struct {
        const char* name;
        std::uint32_t rowsPerStrip, tile;
        bool loads;
        bool bigTiff = false;
    } cases[] = {
        {"one-strip.tif", kSide, 0, false},
        {"a-strip-a-row.tif", 1, 0, true},
        {"tiles.tif", 0, 32, true},
        {"one-strip-bigtiff.tif", kSide, 0, false, true},
        {"a-strip-a-row-bigtiff.tif", 1, 0, true, true},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(layout(c.rowsPerStrip, c.tile, c.bigTiff));
        file.close();
        Picture picture;
        EXPECT_EQ(load(picture, path), c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(colourAt(picture, 299, 299), (Rgb{0, 0, 0})) << c.name;
        } else {
            EXPECT_EQ(picture.refusal().kind, varnel::PictureRefusal::Kind::TooLarge) << c.name;
        }
    }
}

// A picture held whole comes with its pyramid over its own pixels; one held
// in part has none, unless the method samples areas, which loads it whole.
TEST(Picture, APictureHeldWholeHasItsPyramid) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photoLike(900, 300, false).save(jpeg));
    const auto path = varnel::pathFromQString(jpeg);
    const varnel::ConversionOptions options{256, 512, 100, 50, 0.5f};

    Picture whole;
    ASSERT_TRUE(whole.load(path));
    ASSERT_NE(whole.pyramid(), nullptr);
    EXPECT_EQ(whole.pyramid()->picture().bits, whole.view().bits);
    const Picture copy = whole;  // shares pixels and pyramid
    EXPECT_EQ(copy.pyramid(), whole.pyramid());
    EXPECT_EQ(copy.pyramid()->picture().bits, copy.view().bits);

    Picture part;
    ASSERT_TRUE(part.loadForConversion(path, options));
    EXPECT_EQ(part.pyramid(), nullptr);
    EXPECT_NE(part.view().originX, 0);  // only the sampled rectangle

    varnel::MethodOptions area;
    area.method = varnel::ConversionMethod::FloydSteinberg;
    Picture forArea;
    ASSERT_TRUE(forArea.loadForConversion(path, options, area));
    ASSERT_NE(forArea.pyramid(), nullptr);
    EXPECT_EQ(forArea.view().originX, 0);
    varnel::Doodle fromWhole, fromLoad;
    varnel::convertPicture(whole.view(), whole.pyramid(), options, area, fromWhole);
    varnel::convertPicture(forArea.view(), forArea.pyramid(), options, area, fromLoad);
    EXPECT_TRUE(fromLoad == fromWhole);

    const Picture pasted(photoLike(30, 20, true));
    EXPECT_NE(pasted.pyramid(), nullptr);
    Picture failed(photoLike(30, 20, true));
    EXPECT_FALSE(load(failed, dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(failed.pyramid(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Image format plugins (GIF, JPEG) are found through the application.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
