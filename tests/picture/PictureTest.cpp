#include <gtest/gtest.h>

#include <QFile>
#include <QCoreApplication>
#include <QImageWriter>
#include <QTemporaryDir>

#include "Picture.hpp"

using varnel::Picture;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(VARNEL_PICTURE_FIXTURES "/") + QString::fromLatin1(name);
}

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
        ASSERT_TRUE(picture.load(Fixture(c.file))) << c.file;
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
        EXPECT_EQ(picture.load(c.path), c.loads) << c.path.toStdString();
        EXPECT_EQ(picture.isNull(), !c.loads) << c.path.toStdString();
    }

    Picture picture;
    ASSERT_TRUE(picture.load(jpegNamedPng));
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 30);
    const Rgb colour = ColourAt(picture, 10, 10);
    EXPECT_NEAR(colour.b, 200, 8);  // lossy, but blue stays blue
    EXPECT_FALSE(picture.load(text));
    EXPECT_TRUE(picture.isNull());  // a failed load leaves nothing behind
}

}  // namespace

int main(int argc, char** argv) {
    // Image format plugins (GIF, JPEG) are found through the application.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
