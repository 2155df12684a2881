#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>

#include "Picture.hpp"
#include "PictureFormat.hpp"
#include "QtPath.hpp"

using varnel::Picture;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(VARNEL_PICTURE_FIXTURES "/") + QString::fromLatin1(name);
}

bool Load(Picture& picture, const QString& path) { return picture.load(varnel::PathFromQString(path)); }

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb ColourAt(const Picture& picture, int x, int y) {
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
        {"transparent.gif", 1, 0, {10, 200, 30}},     // the transparent entry's own colour
        {"rgba.png", 0, 0, {60, 120, 180}},           // alpha 0: the stored colour, not black
        {"rgba.png", 1, 0, {128, 128, 128}},          // alpha 64, nothing blended in
        {"palette-trns.png", 0, 0, {200, 20, 40}},    // transparent palette entry
        {"palette-trns.png", 1, 0, {1, 2, 3}},
        {"animated.gif", 1, 1, {0, 0, 0}},            // the first frame
    };
    for (const auto& c : cases) {
        Picture picture;
        ASSERT_TRUE(Load(picture, Fixture(c.file))) << c.file;
        EXPECT_EQ(ColourAt(picture, c.x, c.y), c.colour) << c.file << " at " << c.x << "," << c.y;
    }
}

TEST(Picture, TellsTheFormatByContentAndRefusesTheRest) {
    QTemporaryDir dir;
    const QString jpegNamedPng = dir.filePath(QStringLiteral("photo.png"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(qRgb(20, 40, 200));
    QImageWriter jpeg(jpegNamedPng, "jpeg");
    ASSERT_TRUE(jpeg.write(photo));
    const QString bmp = dir.filePath(QStringLiteral("picture.jpeg"));
    ASSERT_TRUE(photo.save(bmp, "bmp"));

    auto write = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString text = write("notes.jpg", "not a picture at all\n");
    const QString ico = dir.filePath(QStringLiteral("icon.png"));
    ASSERT_TRUE(photo.save(ico, "ico"));  // a picture, but not of the four formats
    const QString empty = write("empty.gif", QByteArray());

    const struct {
        QString path;
        bool loads;
    } cases[] = {
        {jpegNamedPng, true}, {bmp, true},   {text, false},
        {ico, false},         {empty, false}, {dir.filePath(QStringLiteral("missing.png")), false},
        {dir.path(), false},  {Fixture("huge.png"), false},
    };
    for (const auto& c : cases) {
        Picture picture;
        EXPECT_EQ(Load(picture, c.path), c.loads) << c.path.toStdString();
        EXPECT_EQ(picture.isNull(), !c.loads) << c.path.toStdString();
    }

    Picture picture;
    ASSERT_TRUE(Load(picture, jpegNamedPng));
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 30);
    const Rgb colour = ColourAt(picture, 10, 10);
    EXPECT_NEAR(colour.b, 200, 8);  // lossy, but blue stays blue
    EXPECT_FALSE(Load(picture, text));
    EXPECT_TRUE(picture.isNull());  // a failed load leaves nothing behind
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
    ASSERT_TRUE(Load(ramp, Fixture("ramp.bmp")));
    const Rgb unset{9, 9, 9};  // palette entry 0
    const Rgb grey200{200, 200, 200};
    const Rgb grey100{100, 100, 100};

    const struct {
        QString path;
        bool loads;
        // Expected colours by row from the top, or nothing to compare.
        std::function<Rgb(int x, int y)> colour;
    } cases[] = {
        // Rows top first: the same picture as the usual bottom first.
        {Fixture("ramp-top-down.bmp"), true, [&ramp](int x, int y) { return ColourAt(ramp, x, y); }},
        // Rows cut short: refused, not completed from whatever memory held.
        {Fixture("truncated.bmp"), false, {}},
        // 67 bytes declaring 10 x 16,383,749 pixels.
        {Fixture("declared-huge.bmp"), false, {}},
        // Run-length rows with a jump and an early end: what the file leaves
        // unset is palette entry 0, never the heap's leftovers.
        {Fixture("rle-holes.bmp"), true,
         [&](int x, int y) {
             if (y == 7 && x < 4) return grey200;
             if (y == 4 && x >= 6 && x < 9) return grey100;
             return unset;
         }},
        // Too big to hold: past the memory budget, refused before decoding.
        {Fixture("huge.png"), false, {}},
        {Fixture("huge.gif"), false, {}},  // 16383 x 16383: twice the memory of other formats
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
            EXPECT_EQ(Load(picture, c.path), c.loads);
            EXPECT_LT(timer.elapsed(), 10000);  // a hang, not a speed goal
            if (!c.loads || !c.colour) continue;
            ASSERT_EQ(picture.width(), 16);
            ASSERT_EQ(picture.height(), 8);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    ASSERT_EQ(ColourAt(picture, x, y), c.colour(x, y)) << x << ", " << y;
                }
            }
        }
    }
    EXPECT_EQ(ColourAt(ramp, 3, 2), (Rgb{45, 60, 35}));  // the ramp reads the right way up
    // Telling a file by its content opens it the same careful way.
    for (const QString& path : {fifo, dir.path(), device}) {
        EXPECT_FALSE(varnel::IsPictureFile(varnel::PathFromQString(path))) << path.toStdString();
    }
    EXPECT_TRUE(varnel::IsPictureFile(varnel::PathFromQString(Fixture("ramp-top-down.bmp"))));
}

}  // namespace

int main(int argc, char** argv) {
    // Image format plugins (GIF, JPEG) are found through the application.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
