/*
 * Runs varnel-cli as a child process against files in a fresh temporary folder, then checks its
 * exit status, its standard output and error, and the bytes it leaves on disk. The fixture's SetUp
 * writes two synthetic saves holding the test doodle, small pictures in several formats and a
 * five-byte non-picture. run() and runRaw() start the program with its data home inside that
 * folder, so backups land under data/Varnel/backups and go away with the folder. Expected results
 * come from the same core functions called in this process (save writing, picture conversion,
 * drawing, the edit session, BMP and PNG encoding), compared byte for byte. main makes a
 * QGuiApplication before GoogleTest starts, so image plugins and fonts are there for those
 * in-process calls.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Picture.hpp"
#include "QtPath.hpp"
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "DoodleText.hpp"
#include "convert/PictureFit.hpp"
#include "draw/DoodleDrawing.hpp"
#include "draw/EditSession.hpp"
#include "draw/PixelFont.hpp"
#include "export/BitmapFile.hpp"
#include "export/PngFile.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveWriter.hpp"
#include "support/AddressSanitizer.hpp"
#include "support/CliProcess.hpp"
#include "support/TiffFile.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

// For the failure messages of the tests.
std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace varnel {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
using testing::CliResult;
using testing::runCli;

using testing::testDoodle;

// Many tests compare this with the start of standard error, so it must match the program's wording
// character for character. In the expected texts it is followed by a newline and the picture's
// path.
const QString kCannotOpenPicture = QStringLiteral("未能打开图片！");
// The first line the program prints for a file that no supported game accepts. The tests follow it
// with a newline and the file's path. For read and check, one line per game then says why that
// game rejected the file.
const QString kNotASave =
    QStringLiteral("此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。");

// The doodle as a picture in colours just either side of the ink rule:
// R + G + B is 383 for ink and 384 for paper.
QImage doodlePicture(const Doodle& doodle, int width = kDoodleWidth) {
    // RGB32 keeps the exact colour values. A width beyond the doodle's is allowed, which SetUp
    // uses to make the 200-pixel wide.png that doodle imports must refuse.
    QImage image(width, kDoodleHeight, QImage::Format_RGB32);
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            // Columns past the doodle's width are never looked up in the doodle and come out as
            // paper, so wide.png holds the test doodle in its first 192 columns.
            const bool ink = x < kDoodleWidth && doodle.isInk(x, y);
            // Ink sums to 127 + 128 + 128 = 383 and paper to 384. So convert with --low 384 --high
            // 384 turns this picture back into the exact doodle, as the PNG test checks.
            image.setPixel(x, y, ink ? qRgb(127, 128, 128) : qRgb(128, 128, 128));
        }
    }
    return image;
}

// What a picture that is one 10 x 10 black square gives, by the rule: ink in
// the columns left to right - 1 and the rows top to bottom - 1, paper around.
Doodle inkRectangle(int left, int top, int right, int bottom) {
    // Starts all paper and sets ink on the half-open ranges [left, right) and [top, bottom). For
    // example, inkRectangle(5, 3, 15, 13) is the 10 x 10 square moved 5 right and 3 down, while
    // equal bounds such as (0, 0, 0, 0) give an all-paper doodle. Callers keep right at most
    // kDoodleWidth and bottom at most kDoodleHeight.
    Doodle doodle;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) doodle.at(x, y) = 1;
    }
    return doodle;
}

// Counts pixel bytes that are not zero, so any ink value counts. The text tests use it to make
// sure a rendering put ink down before comparing, because two empty doodles would also compare
// equal.
int inkCountOf(const Doodle& doodle) {
    return static_cast<int>(
        std::count_if(doodle.pixels.begin(), doodle.pixels.end(), [](std::uint8_t p) { return p != 0; }));
}

// A synthetic save of the given pair, with the doodle stored by the core's writeDoodleToSave, the
// same writer the write tests expect. The draw test calls it a second time and compares the bytes
// with b2w2.sav, so equal arguments must give equal bytes.
Bytes saveHolding(GamePair pair, const Doodle& doodle) {
    Bytes save = testing::makeSyntheticSave(pair, 7);
    testing::MemoryFile file(save);
    writeDoodleToSave(file, doodle, pair);
    return save;
}

// Each test gets its own temporary folder, made before SetUp and removed with the fixture, so no
// file or backup carries over from one test to the next.
class VarnelCliTest : public ::testing::Test {
protected:
    // Holds every file a test makes, the program's data home included.
    QTemporaryDir m_dir;

    // As the system writes it: with backslashes on Windows.
    QString path(const char* name) const { return QDir::toNativeSeparators(m_dir.filePath(QString::fromUtf8(name))); }
    // The std::filesystem form of path(name), for the stream and filesystem calls that build and
    // inspect the fixture's files.
    fs::path fsPath(const char* name) const { return pathFromQString(path(name)); }

    // Truncates any file already there, so a case that rewrites game.sav or refused.sav starts
    // from exactly the given bytes.
    void writeBytes(const char* name, const Bytes& bytes) const {
        std::ofstream out(fsPath(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Reads through the static overload below, by the same path the program was given.
    Bytes readBytes(const char* name) const { return readBytes(fsPath(name)); }
    // Every plain file in the test's folder, and its bytes.
    std::map<std::string, Bytes> fileContents() const {
        // Plain files only, keyed by UTF-8 name. Comparing two snapshots catches a changed byte, a
        // new file and a removed file alike. Folders such as data and folder.sav are left out.
        std::map<std::string, Bytes> files;
        for (const auto& entry : fs::directory_iterator(pathFromQString(m_dir.path()))) {
            if (entry.is_regular_file()) files[pathToUtf8(entry.path().filename())] = readBytes(entry.path());
        }
        return files;
    }
    // Reads the whole file as raw bytes in binary mode through a stream-buffer iterator, so no
    // newline translation happens on any platform.
    static Bytes readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // varnel-cli with the user's data in this test's folder.
    QString dataHome() const { return path("data"); }
    // The backup folder the program uses when dataHome() is its data home. The write help must
    // name this path, and each backup written must lie directly in it.
    fs::path backupFolder() const { return fsPath("data") / "Varnel" / "backups"; }
    // A non-zero fileSizeLimit caps the size of the files the child may write, which the tests use
    // to stand for a disk that runs out of room. Callers skip such runs where
    // testing::kCanLimitFileSize does not hold.
    CliResult run(const QStringList& arguments, long long fileSizeLimit = 0) const {
        return runCli(arguments, {dataHome(), fileSizeLimit});
    }
#ifndef _WIN32
    // Arguments go as raw byte strings rather than QStrings, so file names that are not UTF-8
    // reach the program as given. A non-zero addressSpace bounds the child's address space for the
    // memory tests.
    testing::RawCliResult runRaw(const std::vector<std::string>& arguments, rlim_t addressSpace = 0) const {
        return testing::runCliRaw(arguments, dataHome().toStdString(), addressSpace);
    }
#endif

    // Names of every entry, folders included, but not their contents. Used where only the set of
    // names matters, such as checking that a usage error creates nothing.
    std::set<std::string> fileNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(pathFromQString(m_dir.path()))) {
            names.insert(pathToUtf8(entry.path().filename()));
        }
        return names;
    }

    // The doodle a BMP file shows, read by Qt's reader, not Varnel's code.
    static Doodle doodleOf(const QString& bitmap) {
        // Checks the file itself before decoding it: it must open, start with BM and store 24 bits
        // per pixel. So a PNG or a paletted BMP written under a .bmp name fails here.
        QFile file(bitmap);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The 14-byte file header and the 40-byte info header place the bits-per-pixel field at
        // offsets 28 and 29; only the low byte at 28 is checked.
        const QByteArray header = file.read(30);
        EXPECT_TRUE(header.startsWith("BM"));
        // A file shorter than 30 bytes gives 0 instead of an index past the array, which fails
        // this check along with the rest.
        EXPECT_EQ(header.size() == 30 ? header[28] : 0, 24);  // bits per pixel
        // The format is forced to BMP rather than guessed from the name or content.
        const QImage image(bitmap, "BMP");
        EXPECT_EQ(image.size(), QSize(kDoodleWidth, kDoodleHeight));
        Doodle doodle;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QRgb pixel = image.pixel(x, y);
                // Only pure black and pure white are allowed. Any other colour fails with its
                // coordinates, and the pixel still counts as paper below.
                EXPECT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << ", " << y;
                // Black is ink (1); white is paper (0).
                doodle.at(x, y) = pixel == qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        return doodle;
    }

    // The doodle that convert stores for a picture in the test's folder.
    Doodle converted(const char* picture, const QStringList& arguments) const {
        // Always writes out.bmp, replacing the previous case's file. On a failed run the old or
        // missing file is still decoded, and doodleOf adds its own failures to the exit-code one.
        const CliResult result = run(QStringList{"convert", path(picture), "-o", path("out.bmp")} + arguments);
        EXPECT_EQ(result.exitCode, 0) << picture << " " << arguments.join(QLatin1Char(' ')) << "\n" << result.err;
        return doodleOf(path("out.bmp"));
    }

    // Builds the shared inputs in the fresh folder; any failure here stops the test before it
    // runs.
    void SetUp() override {
        // Every test needs the folder; without it nothing below could be written.
        ASSERT_TRUE(m_dir.isValid());
        // Saves of both newer pairs, each holding the test doodle, so read, draw and check have a
        // known doodle to find.
        writeBytes("b2w2.sav", saveHolding(GamePair::BlackWhite2, testDoodle()));
        writeBytes("bw.sav", saveHolding(GamePair::BlackWhite, testDoodle()));
        // A 10 x 10 all-black picture in three formats, whose expected doodle is easy to trace
        // under each conversion option. The JPEG is read through an image plugin.
        QImage square(10, 10, QImage::Format_RGB32);
        square.fill(Qt::black);
        ASSERT_TRUE(square.save(path("square.png")));
        ASSERT_TRUE(square.save(path("square.bmp")));
        ASSERT_TRUE(square.save(path("square.jpg")));
        // The test doodle as a 192 x 64 picture in the near-grey colours of doodlePicture, used as
        // --doodle and as a draw source.
        ASSERT_TRUE(doodlePicture(testDoodle()).save(path("doodle.bmp")));
        // 200 pixels wide but the right height: a picture that a doodle import must refuse because
        // of its size.
        ASSERT_TRUE(doodlePicture(testDoodle(), 200).save(path("wide.png")));
        // Five bytes of text under a .png name: neither a save nor a picture, whatever its
        // extension says.
        writeBytes("notes.png", {'h', 'e', 'l', 'l', 'o'});
    }
};

// Every case must end with status 2, print nothing on standard output, name its fault in a text
// found in standard error, and point to --help. Afterwards the save's bytes and the folder's
// listing must be as before, which shows no case got as far as writing. Ranges are tested at their
// edges: --low 769 and --zoom 201 just above, --brush 0 just below, and 1e39 as a value past the
// float range.
TEST_F(VarnelCliTest, UsageErrorsEndWithTwoAndTouchNothing) {
    const QString save = path("b2w2.sav");
    const QString picture = path("square.png");
    const QString out = path("out.bmp");
    const QStringList convert = {QStringLiteral("convert"), picture, QStringLiteral("-o"), out};
    const QStringList write = {QStringLiteral("write"), save, QStringLiteral("--picture"), picture};
    const QStringList draw = {QStringLiteral("draw"), path("doodle.bmp"), QStringLiteral("-o"), path("out.png")};
    // Each case pairs an argument list with a fragment of the expected error. Fragments rather
    // than whole texts let Qt's own parser messages, such as the one for --zoom on read, be
    // matched by the option name alone.
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{}, QStringLiteral("缺少命令。")},
        {{QStringLiteral("paint")}, QStringLiteral("未知的命令：“paint”。")},
        {{QStringLiteral("read")}, QStringLiteral("缺少参数：SAVE。")},
        {{QStringLiteral("read"), save}, QStringLiteral("缺少选项 --output。")},
        {{QStringLiteral("read"), save, QStringLiteral("-o"), out, QStringLiteral("more.sav")},
         QStringLiteral("多余的参数：“more.sav”。")},
        {{QStringLiteral("read"), save, QStringLiteral("-o"), out, QStringLiteral("--zoom"), QStringLiteral("5")},
         QStringLiteral("zoom")},  // Qt's own text for an unknown option
        {{QStringLiteral("read"), save, QStringLiteral("-o")}, QStringLiteral("-o")},
        {{QStringLiteral("read"), save, QStringLiteral("-o"), QString()}, QStringLiteral("--output 的文件名为空。")},
        // A name of a picture format Varnel does not write would hold a BMP file.
        {{QStringLiteral("read"), save, QStringLiteral("-o"), path("out.jpg")},
         QStringLiteral(
             "Varnel 只能写 BMP 与 PNG 图片，不能写 .jpg 文件：请给输出的文件取以 .bmp 或 .png 结尾的名字。")},
        {{QStringLiteral("convert"), picture, QStringLiteral("-o"), path("out.JPEG")},
         QStringLiteral("不能写 .JPEG 文件")},
        {{QStringLiteral("draw"), save, QStringLiteral("--output=") + path("out.gif")},
         QStringLiteral("不能写 .gif 文件")},
        {{QStringLiteral("draw"), save, QStringLiteral("-o"), path("out.tif"), QStringLiteral("--invert")},
         QStringLiteral("不能写 .tif 文件")},
        {{QStringLiteral("convert"), picture, QStringLiteral("-o"), path("out.tiff")},
         QStringLiteral("不能写 .tiff 文件")},
        {{QStringLiteral("convert"), picture, QStringLiteral("-o"), path("out.webp")},
         QStringLiteral("不能写 .webp 文件")},
        // An option that takes one value or none, given twice, would leave one unused.
        {draw + QStringList{"--invert", "--output", path("b.bmp")}, QStringLiteral("选项 --output 只能给出一次。")},
        {{QStringLiteral("read"), save, QStringLiteral("-o"), out, QStringLiteral("-o"), path("b.bmp")},
         QStringLiteral("选项 -o 只能给出一次。")},
        {convert + QStringList{"--low", "100", "--low", "200"}, QStringLiteral("选项 --low 只能给出一次。")},
        {convert + QStringList{"--method=atkinson", "--method", "ordered"},
         QStringLiteral("选项 --method 只能给出一次。")},
        {convert + QStringList{"--fit", "--fit"}, QStringLiteral("选项 --fit 只能给出一次。")},
        {write + QStringList{"--game", "bw", "--game", "b2w2"}, QStringLiteral("选项 --game 只能给出一次。")},
        {write + QStringList{"--picture", path("square.bmp")}, QStringLiteral("选项 --picture 只能给出一次。")},
        {{QStringLiteral("read"), save, QStringLiteral("-o"), out, QStringLiteral("--force"),
          QStringLiteral("--force")},
         QStringLiteral("选项 --force 只能给出一次。")},
        {convert + QStringList{"--low", "769"}, QStringLiteral("--low 须为 0 到 768 的整数，而不是“769”。")},
        {convert + QStringList{"--low", "-1"}, QStringLiteral("--low 须为 0 到 768 的整数")},
        {convert + QStringList{"--high", "12.5"}, QStringLiteral("--high 须为 0 到 768 的整数")},
        {convert + QStringList{"--low", "600"}, QStringLiteral("亮度阈值下限 600 大于上限 512。")},
        {convert + QStringList{"--low", "300", "--high", "299"}, QStringLiteral("亮度阈值下限 300 大于上限 299。")},
        {convert + QStringList{"--zoom", "201"}, QStringLiteral("--zoom 须为 0 到 200 的整数")},
        {convert + QStringList{"--zoom", "1.5"}, QStringLiteral("--zoom 须为 0 到 200 的整数")},
        {convert + QStringList{"--zoom", "100", "--scale", "1"}, QStringLiteral("--zoom 与 --scale 只能用其一。")},
        {convert + QStringList{"--scale", "0"}, QStringLiteral("--scale 须为正的小数，而不是“0”。")},
        {convert + QStringList{"--scale", "-2"}, QStringLiteral("--scale 须为正的小数")},
        {convert + QStringList{"--scale", "nan"}, QStringLiteral("--scale 须为正的小数")},
        {convert + QStringList{"--scale", "inf"}, QStringLiteral("--scale 须为正的小数")},
        {convert + QStringList{"--scale", "1e39"}, QStringLiteral("--scale 须为正的小数")},  // beyond float
        {convert + QStringList{"--scale", "1,5"}, QStringLiteral("--scale 须为正的小数")},
        {convert + QStringList{"--offset", "3"}, QStringLiteral("--offset 须为两个以逗号隔开的整数 X,Y")},
        {convert + QStringList{"--offset", "1,2,3"}, QStringLiteral("--offset 须为两个以逗号隔开的整数 X,Y")},
        {convert + QStringList{"--offset", "2147483648,0"}, QStringLiteral("--offset 须为两个以逗号隔开的整数 X,Y")},
        {convert + QStringList{"--offset", "1.5,2"}, QStringLiteral("--offset 须为两个以逗号隔开的整数 X,Y")},
        {convert + QStringList{"--fit", "--zoom", "100"},
         QStringLiteral("--fit 不能与 --zoom、--scale 或 --offset 同用。")},
        {convert + QStringList{"--scale", "2", "--fit"},
         QStringLiteral("--fit 不能与 --zoom、--scale 或 --offset 同用。")},
        {convert + QStringList{"--fit", "--offset", "0,0"},
         QStringLiteral("--fit 不能与 --zoom、--scale 或 --offset 同用。")},
        {{QStringLiteral("write"), save}, QStringLiteral("须给出 --doodle 或 --picture 之一。")},
        {write + QStringList{"--doodle", path("doodle.bmp")}, QStringLiteral("须给出 --doodle 或 --picture 之一。")},
        {{QStringLiteral("write"), save, QStringLiteral("--doodle"), path("doodle.bmp"), QStringLiteral("--low"),
          QStringLiteral("3")},
         QStringLiteral("转换选项只能与 --picture 同用。")},
        {{QStringLiteral("write"), save, QStringLiteral("--doodle"), path("doodle.bmp"), QStringLiteral("--fit")},
         QStringLiteral("转换选项只能与 --picture 同用。")},
        {write + QStringList{"--game", "bw2"},
         QStringLiteral("--game 须为 b2w2、bw、dp、pt、hgss 或 auto，而不是“bw2”。")},
        {write + QStringList{"--zoom", "-1"}, QStringLiteral("--zoom 须为 0 到 200 的整数")},
        {{QStringLiteral("check")}, QStringLiteral("缺少参数：SAVE。")},
        {{"draw"}, QStringLiteral("缺少参数：SOURCE。")},
        {{"draw", path("doodle.bmp")}, QStringLiteral("缺少选项 --output。")},
        {draw + QStringList{"--line", "1,2,3"},
         QStringLiteral("--line 须为 4 个以逗号隔开的整数 X0,Y0,X1,Y1，各在 -100000 到 100000 之间，而不是“1,2,3”。")},
        {draw + QStringList{"--rect", "1,2,3,4,5"}, QStringLiteral("--rect 须为 4 个以逗号隔开的整数")},
        {draw + QStringList{"--fill-rect", "a,b,c,d"}, QStringLiteral("--fill-rect 须为 4 个以逗号隔开的整数")},
        {draw + QStringList{"--line", "0,0,0,100001"}, QStringLiteral("--line 须为 4 个以逗号隔开的整数")},
        {draw + QStringList{"--line", "0,0,1.5,2"}, QStringLiteral("--line 须为 4 个以逗号隔开的整数")},
        {draw + QStringList{"--shift", "1"}, QStringLiteral("--shift 须为 2 个以逗号隔开的整数 DX,DY")},
        {draw + QStringList{"--fill", "192,0"},
         QStringLiteral("--fill 的点 192,0 不在涂鸦之内：x 须为 0 到 191，y 须为 0 到 63。")},
        {draw + QStringList{"--fill", "0,-1"}, QStringLiteral("--fill 的点 0,-1 不在涂鸦之内")},
        {draw + QStringList{"--color", "red"}, QStringLiteral("--color 须为 ink 或 paper，而不是“red”。")},
        {draw + QStringList{"--brush", "9"}, QStringLiteral("--brush 须为 1 到 8 的整数，而不是“9”。")},
        {draw + QStringList{"--brush", "0"}, QStringLiteral("--brush 须为 1 到 8 的整数，而不是“0”。")},
        {draw + QStringList{"--brush", "2.5"}, QStringLiteral("--brush 须为 1 到 8 的整数")},
        {draw + QStringList{"--pattern", "3/8"},
         QStringLiteral("--pattern 须为 1、1/8、1/4、1/2、3/4、7/8、checker、hlines 或 vlines，而不是“3/8”。")},
        {draw + QStringList{"--pattern", "Checker"}, QStringLiteral("而不是“Checker”")},
        {draw + QStringList{"--mirror", "x"}, QStringLiteral("--mirror 须为 h、v、hv 或 none，而不是“x”。")},
        {draw + QStringList{"--mirror", "vh"}, QStringLiteral("--mirror 须为 h、v、hv 或 none")},
        {draw + QStringList{"--mirror-at", "100.25,20"},
         QStringLiteral(
             "--mirror-at 须为 X,Y，以整像素或半像素计，X 在 0.5 到 191.5 之间，Y 在 0.5 到 63.5 之间，而不是“100.25,20”。")},
        {draw + QStringList{"--mirror-at", "96,0"}, QStringLiteral("而不是“96,0”")},
        {draw + QStringList{"--mirror-at", "192,32"}, QStringLiteral("而不是“192,32”")},
        {draw + QStringList{"--mirror-at", "96"}, QStringLiteral("而不是“96”")},
        {draw + QStringList{"--text", "abc"}, QStringLiteral("--text“abc”缺少 --at X,Y。")},
        {draw + QStringList{"--text", "abc", "--at", "1,1", "--at", "2,2"}, QStringLiteral("--text“abc”有多个 --at。")},
        {draw + QStringList{"--text", "", "--at", "1,1"}, QStringLiteral("--text 的文字为空。")},
        {draw + QStringList{"--at", "1,1", "--text", "abc"}, QStringLiteral("--at 须跟在 --text 之后。")},
        {draw + QStringList{"--bold"}, QStringLiteral("--bold 须跟在 --text 之后。")},
        {draw + QStringList{"--text", "abc", "--at", "1,1", "--size", "7"},
         QStringLiteral("--size 须为 8 到 64 的整数，而不是“7”。")},
        {draw + QStringList{"--text", "abc", "--at", "1,1", "--size", "65"},
         QStringLiteral("--size 须为 8 到 64 的整数")},
        {draw + QStringList{"--text", "abc", "--at", "1,1", "--font", "No Such Family 涂鸦"},
         QStringLiteral("没有名为“No Such Family 涂鸦”的字体。")},
        // Refused whole, even after operations that were fine.
        {draw + QStringList{"--line", "0,0,5,5", "--text", "abc", "--at", "1,1", "--text", "x"},
         QStringLiteral("--text“x”缺少 --at X,Y。")},
    };
    // Taken before any case runs, so a case that wrote to the save or made a file shows up in the
    // comparisons after the loop.
    const Bytes saveBefore = readBytes("b2w2.sav");
    const std::set<std::string> filesBefore = fileNames();
    for (const auto& c : cases) {
        const QString command = c.arguments.join(QLatin1Char(' '));
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << command;
        EXPECT_TRUE(result.out.isEmpty()) << command;
        // contains rather than equality, because standard error also carries the pointer to help,
        // and several fragments are only part of their message.
        EXPECT_TRUE(result.err.contains(c.says)) << command << "\n" << result.err;
        // Pointed to the help of the command, or shown the list of commands.
        EXPECT_TRUE(result.err.contains(QStringLiteral("--help"))) << command;
    }
    // The save used as an input by read and write cases is byte for byte as it was.
    EXPECT_EQ(readBytes("b2w2.sav"), saveBefore);
    // No output file, backup folder or other entry was created by any refused line.
    EXPECT_EQ(fileNames(), filesBefore);
}

// Help for the program and for each command goes to standard output, with status 0 and nothing on
// standard error. Help wins even over a missing argument or a file that does not exist, as the
// write and check cases show. Each usage line is matched at the start of the output.
TEST_F(VarnelCliTest, EachCommandHasItsHelp) {
    const struct {
        QStringList arguments;
        QString usage;
    } cases[] = {
        {{QStringLiteral("--help")}, QStringLiteral("用法：varnel-cli 命令 [参数]\n")},
        {{QStringLiteral("-h")}, QStringLiteral("用法：varnel-cli 命令 [参数]\n")},
        {{QStringLiteral("read"), QStringLiteral("--help")},
         QStringLiteral("用法：varnel-cli read SAVE -o OUT.bmp [--force]\n")},
        {{QStringLiteral("convert"), QStringLiteral("-h")},
         QStringLiteral("用法：varnel-cli convert PICTURE -o OUT.bmp [--low N] [--high N] [--zoom POS | --scale F] "
                        "[--offset X,Y] [--fit]\n")},
        // Help wins over what else the line lacks.
        {{QStringLiteral("write"), QStringLiteral("--help")}, QStringLiteral("用法：varnel-cli write SAVE (--doodle")},
        {{QStringLiteral("check"), QStringLiteral("x.sav"), QStringLiteral("--help")},
         QStringLiteral("用法：varnel-cli check SAVE\n")},
    };
    for (const auto& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments.join(QLatin1Char(' '));
        EXPECT_TRUE(result.out.startsWith(c.usage)) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty());
    }
    // The write help must list every option it accepts, conversion options included, and must not
    // offer --help-all.
    const QString write = run({QStringLiteral("write"), QStringLiteral("--help")}).out;
    for (const char* option : {"--doodle", "--picture", "--low", "--high", "--zoom", "--scale", "--offset", "--fit",
                               "--game", "--no-backup"}) {
        EXPECT_TRUE(write.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_FALSE(write.contains(QStringLiteral("--help-all")));
    // Where the backups go, and every exit status.
    EXPECT_TRUE(write.contains(qStringFromPath(backupFolder()))) << write;
    const QString usage = run({QStringLiteral("--help")}).out;
    // Exit statuses 0 to 3, each with two spaces on either side, as a column of the main help
    // shows them.
    for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  "}) {
        EXPECT_TRUE(usage.contains(QString::fromLatin1(status))) << status;
    }
}

// The manual page and the shell's completion keep up with the program: every
// option that a command's help lists is there, in groff's spelling (\\-\\-low)
// in the manual page.
TEST_F(VarnelCliTest, TheManualPageAndTheCompletionHaveEveryOptionOfTheHelp) {
    // The option column of the help: "  -o, --output <OUT.bmp>  ...".
    static const QRegularExpression optionLine(QStringLiteral("^  (?:(-\\w), )?(--[a-z][a-z-]*)"),
                                               QRegularExpression::MultilineOption);
    // Gathered from each command's help, so an option added to a command but left out of the
    // manual page or the completion script fails this test.
    std::set<QString> listed;
    for (const char* command : {"read", "convert", "write", "check", "draw"}) {
        const QString help = run({QString::fromLatin1(command), QStringLiteral("--help")}).out;
        // Each line that starts with two spaces and an option yields the long name and, when
        // present, the one-letter short form before it.
        for (const auto& match : optionLine.globalMatch(help)) {
            listed.insert(match.captured(2));
            if (match.hasCaptured(1)) listed.insert(match.captured(1));
        }
    }
    // Guards against an empty set, which would make every check below pass; --fill-rect belongs to
    // draw's help.
    ASSERT_TRUE(listed.contains(QStringLiteral("--fill-rect")));  // the help was read
    // VARNEL_CLI_MANUAL_PAGE and VARNEL_CLI_COMPLETION are file paths given by the build; only the
    // manual page needs groff's escaping.
    const struct {
        const char* file;
        bool groff;
    } cases[] = {{VARNEL_CLI_MANUAL_PAGE, true}, {VARNEL_CLI_COMPLETION, false}};
    for (const auto& c : cases) {
        QFile file(QString::fromUtf8(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QString text = QString::fromUtf8(file.readAll());
        for (QString option : listed) {
            // Each hyphen becomes backslash-hyphen, so --low is searched as \-\-low and -o as \-o.
            if (c.groff) option.replace(QLatin1Char('-'), QStringLiteral("\\-"));
            // A plain search: the option only has to appear somewhere in the file.
            EXPECT_TRUE(text.contains(option)) << c.file << ": " << option.toStdString();
        }
    }
}

// read writes a save's doodle to a BMP, prints the success line and the output path, and leaves
// the save unchanged. It also covers replacing a picture already there and a save cut short.
TEST_F(VarnelCliTest, ReadStoresTheDoodleOfASaveOfEitherPair) {
    Bytes shortFile = readBytes("bw.sav");
    // Ends the black/white save partway through its doodle; the case below expects only its first
    // 32 rows of the test doodle, with paper under them.
    shortFile.resize(0x1C100 + 768);  // tile rows 0 to 3 only
    writeBytes("short.sav", shortFile);
    // A file already under the output name, which read must replace.
    ASSERT_TRUE(QImage(path("square.png")).save(path("older.bmp")));

    const struct {
        const char* save;
        const char* bitmap;
        int inkRows;  // rows taken from the save; the rest is paper
    } cases[] = {
        {"b2w2.sav", "b2w2.bmp", 64},
        {"bw.sav", "older.bmp", 64},     // replaces a file there
        {"short.sav", "short.bmp", 32},  // no save: read only when forced
    };
    for (const auto& c : cases) {
        const Bytes save = readBytes(c.save);
        QStringList arguments = {QStringLiteral("read"), path(c.save), QStringLiteral("-o"), path(c.bitmap)};
        // The cut file is no longer recognised as a save, so read takes it only with --force.
        if (c.inkRows < 64) arguments << QStringLiteral("--force");
        const CliResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << c.save << result.err.toStdString();
        // The whole of standard output: the success line, then the output path, each ending with a
        // newline.
        EXPECT_EQ(result.out, QStringLiteral("成功导出图片！\n") + path(c.bitmap) + QLatin1Char('\n'));
        // The expected doodle is the test doodle with every row from inkRows down set to paper.
        // For the two whole saves inkRows is 64 and nothing is cleared.
        Doodle expected = testDoodle();
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = c.inkRows; y < kDoodleHeight; ++y) expected.at(x, y) = 0;
        }
        EXPECT_TRUE(doodleOf(path(c.bitmap)) == expected) << c.save;
        // read only reads: the save's bytes are the same after the run.
        EXPECT_EQ(readBytes(c.save), save);
    }
}

// What a file failure of the file layer says: its reason, then the file.
QString reason(FileErrorKind kind, const QString& file) {
    // Builds the file layer's own text for an error of the given kind on the given path, plus a
    // newline, so the expectations follow describeFileError's wording instead of copying it.
    return QString::fromStdString(describeFileError(FileError(pathFromQString(file), kind))) + QLatin1Char('\n');
}

// Every case fails at run time with status 1, nothing on standard output, and a reason at the
// start of standard error. Across all cases no file in the folder changes, no new one appears, and
// no backup folder is made. The setup builds the obstacles: a folder with a save's name, a FIFO, a
// read-only file, a save held open, a hard link, and, where the system allows, symbolic links to
// the inputs.
TEST_F(VarnelCliTest, ARefusedCommandSaysWhyAndLeavesEveryFileAsItWas) {
    // A folder named like a save, which read must refuse both as a source and as an output.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.sav")));
#ifndef _WIN32
    // The FIFO has no writer; convert must refuse it and not wait for one.
    ASSERT_EQ(::mkfifo(fsPath("pipe.png").c_str(), 0600), 0);  // would block an open that waits for a writer
#endif
    ASSERT_TRUE(QImage(path("square.png")).save(path("readonly.bmp")));
    // Readable by owner and group only, so opening it for writing fails with the ReadOnly kind.
    fs::permissions(fsPath("readonly.bmp"), fs::perms::owner_read | fs::perms::group_read);
    // Kept open through the whole test; the program must report bw.sav as in use.
    const auto held = openExistingFile(fsPath("bw.sav"), FileAccess::Read);
    ASSERT_NE(held, nullptr);
    // The same file as b2w2.sav under a picture's name, so writing read's output there would
    // overwrite the input.
    fs::create_hard_link(fsPath("b2w2.sav"), fsPath("hard.bmp"));
    // Windows makes symbolic links only for some users, and wine never.
    std::error_code noLinks;
    // A failure to make the link is kept in noLinks instead of throwing; the link cases are then
    // left out.
    fs::create_symlink(fsPath("b2w2.sav"), fsPath("link.bmp"), noLinks);
    // Made only if the first link worked; the space in its name is passed as part of one argument.
    if (!noLinks) fs::create_symlink(fsPath("square.png"), fsPath("square link.bmp"), noLinks);

    const QString out = path("out.bmp");
    const QString exportFailed = QStringLiteral("导出图片失败！\n");
    // The refusal given when the output is the input itself, or resolves to it, together with the
    // statement that nothing was changed.
    const QString overInput = QStringLiteral("输出的文件就是输入的文件（或其链接），写入会毁掉输入。未作任何改动。\n");
    using Kind = FileErrorKind;
    struct Case {
        QStringList arguments;
        QString says;  // the start of what is said
    };
    // Each case's expected text is the start of standard error. For save and output errors it is
    // the summary line, the path and the file layer's reason; for pictures it is the open failure
    // and the path.
    std::vector<Case> cases = {
        {{"read", path("missing.sav"), "-o", out}, reason(Kind::Missing, path("missing.sav"))},
        {{"read", path("folder.sav"), "-o", out}, reason(Kind::Folder, path("folder.sav"))},
        {{"read", path("bw.sav"), "-o", out}, reason(Kind::InUse, path("bw.sav"))},  // held by another program
        {{"read", path("notes.png"), "-o", out}, kNotASave + QLatin1Char('\n') + path("notes.png") + QLatin1Char('\n')},
        {{"read", path("b2w2.sav"), "-o", path("no folder/out.bmp")},
         exportFailed + path("no folder/out.bmp") + QLatin1Char('\n') + reason(Kind::Missing, path("no folder"))},
        {{"read", path("b2w2.sav"), "-o", path("readonly.bmp")},
         exportFailed + path("readonly.bmp") + QLatin1Char('\n') + reason(Kind::ReadOnly, path("readonly.bmp"))},
        {{"read", path("b2w2.sav"), "-o", path("folder.sav")},
         exportFailed + path("folder.sav") + QLatin1Char('\n') + reason(Kind::Folder, path("folder.sav"))},
        {{"convert", path("notes.png"), "-o", out}, kCannotOpenPicture + QLatin1Char('\n') + path("notes.png")},
        {{"convert", path("missing.png"), "-o", out}, kCannotOpenPicture + QLatin1Char('\n') + path("missing.png")},
        {{"convert", path("folder.sav"), "-o", out}, kCannotOpenPicture + QLatin1Char('\n') + path("folder.sav")},
#ifndef _WIN32
        {{"convert", path("pipe.png"), "-o", out}, kCannotOpenPicture + QLatin1Char('\n') + path("pipe.png")},
#endif
        {{"convert", path("square.png"), "-o", path("readonly.bmp")},
         exportFailed + path("readonly.bmp") + QLatin1Char('\n') + reason(Kind::ReadOnly, path("readonly.bmp"))},
        // An output that is an input, by its own name, a link or a hard link.
        {{"read", path("b2w2.sav"), "-o", path("b2w2.sav")}, overInput + path("b2w2.sav")},
        {{"read", path("b2w2.sav"), "-o", path("hard.bmp"), "--force"}, overInput + path("hard.bmp")},
        {{"convert", path("square.bmp"), "-o", path("square.bmp")}, overInput + path("square.bmp")},
        {{"write", path("b2w2.sav"), "--picture", path("hard.bmp")}, overInput + path("b2w2.sav")},
    };
    // The link cases join the list only where symbolic links could be made.
    if (!noLinks) {
        cases.push_back({{"read", path("b2w2.sav"), "-o", path("link.bmp")}, overInput + path("link.bmp")});
        cases.push_back(
            {{"convert", path("square.png"), "-o", path("square link.bmp")}, overInput + path("square link.bmp")});
    }
    // Contents of every plain file, including the held and read-only ones, before any case runs.
    const std::map<std::string, Bytes> filesBefore = fileContents();
    for (const auto& c : cases) {
        const QString command = c.arguments.join(QLatin1Char(' '));
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_TRUE(result.out.isEmpty()) << command;
        // startsWith, because some failures go on with more detail, such as the per-game reasons
        // for notes.png.
        EXPECT_TRUE(result.err.startsWith(c.says)) << command << "\n" << result.err;
    }
    EXPECT_TRUE(fileContents() == filesBefore);  // no output, no file changed, and no new file left beside one
    // link.bmp is still a symbolic link, so no failed run replaced it with a regular file.
    EXPECT_TRUE(noLinks || fs::is_symlink(fsPath("link.bmp")));
    // No command here got as far as backing up a save.
    EXPECT_FALSE(fs::exists(backupFolder()));

    // Why a file is no save, and how to read it all the same.
    const QString notASave = run({"read", path("notes.png"), "-o", out}).err;
    // For a file that no game accepts, read ends with one size reason per supported game and then
    // how to read it anyway. Five bytes are short of every minimum listed.
    EXPECT_TRUE(
        notASave.endsWith(QStringLiteral("黑2/白2：文件只有 5 字节，而存档至少有 311204 字节\n"
                                         "黑/白：文件只有 5 字节，而存档至少有 294812 字节\n"
                                         "钻石/珍珠：文件只有 5 字节，而存档至少有 311552 字节\n"
                                         "白金：文件只有 5 字节，而存档至少有 315180 字节\n"
                                         "心金/魂银：文件只有 5 字节，而存档至少有 325160 字节\n"
                                         "若仍要读取，请加 --force。\n")))
        << notASave;
}

// convert with each placement and threshold option on the 10 x 10 black square, decoded back with
// Qt's BMP reader. --offset moves the point where sampling starts: -5,-3 puts the picture's corner
// at doodle column 5, row 3, and 4,4 starts at picture pixel (4, 4), leaving a 6 x 6 corner. With
// --zoom 200, ten picture pixels cover doodle columns 0 to 99, and every row.
TEST_F(VarnelCliTest, ConvertFollowsTheRuleWithEachOption) {
    const struct {
        const char* picture;
        QStringList options;
        Doodle expected;
    } cases[] = {
        {"square.png", {}, inkRectangle(0, 0, 10, 10)},
        {"square.bmp", {}, inkRectangle(0, 0, 10, 10)},
        {"square.jpg", {}, inkRectangle(0, 0, 10, 10)},  // a format read through a plugin
        {"square.png", {"--offset=-5,-3"}, inkRectangle(5, 3, 15, 13)},
        {"square.png", {"--offset", "-5,-3"}, inkRectangle(5, 3, 15, 13)},
        {"square.png", {"--offset", "4,4"}, inkRectangle(0, 0, 6, 6)},  // moved left and up, cut at the edges
        {"square.png", {"--zoom", "200"}, inkRectangle(0, 0, 100, 64)},
        // Column 11 samples -0.9, which truncates toward zero: the picture's first column.
        {"square.png", {"--zoom", "200", "--offset", "-20,-10"}, inkRectangle(11, 1, 120, 64)},
        {"square.png", {"--scale", "0.5"}, inkRectangle(0, 0, 5, 5)},
        {"square.png", {"--scale", "2.5", "--low", "0", "--high", "0"}, inkRectangle(0, 0, 0, 0)},  // nothing is ink
        {"square.png", {"--low", "768", "--high", "768"}, inkRectangle(0, 0, 192, 64)},             // everything is
        // The whole picture, centred: scale 6.4 and offsets (-63, 1). The float
        // 6.4 is a hair above 6.4, so ten pixels cover a hair more than 64
        // doodle pixels; the picture's first column widens to the left,
        // where samples above -1 truncate to 0.
        {"square.png", {"--fit"}, inkRectangle(57, 0, 128, 64)},
    };
    // In the --zoom 200 --offset -20,-10 case, samples step a tenth of a picture pixel per doodle
    // pixel. Column 10 samples -1.0, outside the picture; column 11 samples -0.9, which truncates
    // to 0; column 119 samples 9.9, the last column; column 120 samples 10, past it. Rows work the
    // same from row 1, giving inkRectangle(11, 1, 120, 64).
    for (const auto& c : cases) {
        const QString command = c.options.join(QLatin1Char(' '));
        const CliResult result = run(QStringList{"convert", path(c.picture), "-o", path("out.bmp")} + c.options);
        EXPECT_EQ(result.exitCode, 0) << c.picture << " " << command << result.err.toStdString();
        // The whole doodle must match. With --low 768 --high 768 the white outside the picture is
        // ink too, because 765 is below 768; with --low 0 --high 0, black at 0 is not below 0, so
        // nothing is ink.
        EXPECT_TRUE(doodleOf(path("out.bmp")) == c.expected) << c.picture << " " << command;
    }
    // Between the thresholds a checkerboard fixed to the doodle's grid: white outside the picture is 765.
    run({"convert", path("square.png"), "-o", path("out.bmp"), "--low", "0", "--high", "766"});
    // With --low 0 and --high 766, every pixel (black square and white surround alike) lies
    // between the thresholds, so the whole doodle is the pattern: ink where x + y is odd.
    const Doodle checkerboard = doodleOf(path("out.bmp"));
    for (int x = 0; x < kDoodleWidth; ++x) {
        // ASSERT stops at the first wrong pixel instead of reporting up to 12288 of them.
        for (int y = 0; y < kDoodleHeight; ++y) ASSERT_EQ(checkerboard.at(x, y), (x + y) & 1) << x << ", " << y;
    }
}

// Without --fit only the rectangle that the options sample is decoded from a
// JPEG; the doodle must be the one the whole picture gives.
TEST_F(VarnelCliTest, ConvertReadsOnlyWhatItSamplesWithTheSameResult) {
    // A fixed 1500 x 1100 colour picture, large enough for a sampled rectangle to be a small part
    // of it.
    QImage photo(1500, 1100, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            // A wave in red and blue with a ramp in green, so neighbouring pixels differ.
            const int shade = static_cast<int>(127 + 127 * std::sin(x * 0.013) * std::cos(y * 0.021));
            photo.setPixel(x, y, qRgb(shade, (x * 7 + y) % 256, 255 - shade));
        }
    }
    // A baseline JPEG at quality 85; a progressive one follows, so both kinds of JPEG are covered.
    ASSERT_TRUE(photo.save(path("photo.jpg"), "jpeg", 85));
    {
        QImageWriter progressive(path("progressive.jpg"), "jpeg");  // closed at once: Windows shares
        progressive.setProgressiveScanWrite(true);                  // no file being written
        ASSERT_TRUE(progressive.write(photo));
    }

    // Each file loaded whole in this process: the reference that the program's partial read must
    // match.
    Picture whole;
    ASSERT_TRUE(whole.load(fsPath("photo.jpg")));
    Picture wholeProgressive;
    ASSERT_TRUE(wholeProgressive.load(fsPath("progressive.jpg")));
    // Each case pairs command-line options with the ConversionOptions they stand for, in the order
    // low, high, offset x, offset y, scale. Without --low and --high the thresholds are 256 and
    // 512.
    const struct {
        QStringList arguments;
        ConversionOptions options;
    } cases[] = {
        {{}, {}},
        {{"--offset", "1401,1091", "--low", "300", "--high", "500"}, {300, 500, 1401, 1091, 1.0f}},
        {{"--zoom", "0", "--offset", "7,3"}, {256, 512, 7, 3, scaleOfZoomPosition(0)}},
        {{"--zoom", "200", "--offset=-13,-9"}, {256, 512, -13, -9, scaleOfZoomPosition(200)}},
        {{"--scale", "0.37", "--offset", "333,17"}, {256, 512, 333, 17, 0.37f}},
        {{"--offset", "1500,0"}, {256, 512, 1500, 0, 1.0f}},  // nothing sampled
        {{"--fit"}, fitOptions({}, photo.width(), photo.height())},
    };
    // The 1500,0 case starts sampling at the picture's width, so no pixel of the picture is read.
    // --fit is the one case that has to see the whole picture.
    for (const char* name : {"photo.jpg", "progressive.jpg"}) {
        // Each file is compared with its own full decode, since the two encodings need not give
        // the same pixels.
        const Picture& reference = std::string(name) == "photo.jpg" ? whole : wholeProgressive;
        for (const auto& c : cases) {
            Doodle expected;
            // convertImageToDoodle on the whole picture gives what convert must store in out.bmp.
            convertImageToDoodle(reference.view(), c.options, expected);
            EXPECT_TRUE(converted(name, c.arguments) == expected) << name << " " << c.arguments.join(QLatin1Char(' '));
        }
    }

    // write --picture reads the same way.
    writeBytes("game.sav", testing::makeSyntheticSave(GamePair::BlackWhite2, 3));
    const CliResult written =
        run({"write", path("game.sav"), "--picture", path("photo.jpg"), "--offset", "900,700", "--no-backup"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    Bytes save = readBytes("game.sav");
    testing::MemoryFile file(save);
    Doodle stored;
    readDoodleFromSave(file, stored);
    Doodle expected;
    // Default thresholds, the write's offset and scale 1, from the baseline JPEG loaded whole.
    convertImageToDoodle(whole.view(), {256, 512, 900, 700, 1.0f}, expected);
    EXPECT_TRUE(stored == expected);
}

// A photo-like picture: smooth shading, hard edges and fine noise, in colour.
QImage photoPicture(int width, int height) {
    // A picture of any size, the same on every call, used where the mix of smooth and busy areas
    // in a photo matters.
    QImage photo(width, height, QImage::Format_RGB32);
    // A linear congruential generator with a fixed seed. Unsigned arithmetic wraps modulo 2^32,
    // which C++ defines, so the sequence is the same on every platform.
    unsigned state = 12345u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            // Bits 16 and up of the state, reduced to 0..30 and shifted to -15..15.
            const int noise = static_cast<int>((state >> 16) % 31) - 15;
            const int shade = static_cast<int>(127 + 110 * std::sin(x * 0.011) * std::cos(y * 0.017));
            // Alternate 97 x 61 blocks darken red by 40, which gives hard edges.
            const int edge = (x / 97 + y / 61) % 2 ? 40 : 0;
            // Keeps each channel in 0..255 once noise and edge are added, since qRgb keeps only
            // the low byte of each value.
            const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
            photo.setPixel(x, y, qRgb(clamp(shade + noise - edge), clamp(shade + noise), clamp(255 - shade + noise)));
        }
    }
    return photo;
}

// Each method, sampling and tone of the options dialog, through convert and
// write --picture: the doodle that the core's conversion gives from the same
// picture loaded whole.
TEST_F(VarnelCliTest, ConvertTakesTheMethodSamplingAndTone) {
    // The same picture as a PNG and as a quality-90 JPEG, each also loaded whole as the reference
    // for convertPicture.
    const QImage photo = photoPicture(900, 500);
    ASSERT_TRUE(photo.save(path("photo.png")));
    ASSERT_TRUE(photo.save(path("photo.jpg"), "jpeg", 90));
    Picture png;
    ASSERT_TRUE(png.load(fsPath("photo.png")));
    Picture jpeg;
    ASSERT_TRUE(jpeg.load(fsPath("photo.jpg")));

    // MethodOptions is method, resampling and tone. An empty resampling leaves the method's own
    // choice. The first case shows that an all-default MethodOptions equals thresholds, nearest,
    // gamma 1 and contrast 0 named in full.
    const auto method = [](ConversionMethod m, std::optional<Resampling> resampling = {}, ToneOptions tone = {}) {
        return MethodOptions{m, resampling, tone};
    };
    // Unset thresholds are the method's own.
    const auto thresholdsOf = [](ConversionMethod m, ConversionOptions options = {}) {
        options.thresholdLow = defaultThresholds(m).low;
        options.thresholdHigh = defaultThresholds(m).high;
        return options;
    };
    // The options --fit gives for this picture's size under the method, starting from its default
    // thresholds.
    const auto fitted = [&](ConversionMethod m) {
        return fitOptions(thresholdsOf(m), photo.width(), photo.height(), m);
    };
    // What --zoom 0 gives: default thresholds, no offset, and the scale of zoom position 0.
    const ConversionOptions smallest{256, 512, 0, 0, scaleOfZoomPosition(0)};
    // Each case holds the arguments, the placement and thresholds they give, and the method
    // options. ToneOptions are gamma, contrast and inversion, in that order, as the ordered and
    // blue-noise cases show.
    const struct {
        QStringList arguments;
        ConversionOptions options;
        MethodOptions method;
    } cases[] = {
        // Today's rule, named in full.
        {{"--method", "thresholds", "--resample", "nearest", "--gamma", "1", "--contrast", "0"}, {}, {}},
        {{"--resample", "area", "--zoom", "0"}, smallest, method(ConversionMethod::Thresholds, Resampling::Area)},
        {{"--method", "floyd-steinberg", "--zoom", "0"},
         thresholdsOf(ConversionMethod::FloydSteinberg, smallest),
         method(ConversionMethod::FloydSteinberg)},
        {{"--method", "atkinson", "--resample", "nearest", "--zoom", "30", "--offset", "100,50"},
         thresholdsOf(ConversionMethod::Atkinson, {0, 0, 100, 50, scaleOfZoomPosition(30)}),
         method(ConversionMethod::Atkinson, Resampling::Nearest)},
        {{"--method", "ordered", "--gamma", "1.6", "--contrast", "-40", "--fit"},
         fitted(ConversionMethod::Ordered),
         method(ConversionMethod::Ordered, {}, {1.6, -40, false})},
        // Thresholds given are kept, as the black and white points.
        {{"--method", "blue-noise", "--invert", "--low", "100", "--high", "650", "--zoom", "20"},
         {100, 650, 0, 0, scaleOfZoomPosition(20)},
         method(ConversionMethod::BlueNoise, {}, {1.0, 0, true})},
        {{"--method", "best", "--fit", "--gamma", "0.8", "--contrast=25"},
         fitted(ConversionMethod::Best),
         method(ConversionMethod::Best, {}, {0.8, 25, false})},
    };
    for (const char* name : {"photo.png", "photo.jpg"}) {
        const Picture& reference = std::string(name) == "photo.png" ? png : jpeg;
        for (const auto& c : cases) {
            Doodle expected;
            // The core's conversion, with the picture's pyramid, which convert must match for both
            // files.
            convertPicture(reference.view(), reference.pyramid(), c.options, c.method, expected);
            EXPECT_TRUE(converted(name, c.arguments) == expected) << name << " " << c.arguments.join(QLatin1Char(' '));
        }
    }
    // named in full, the rule of old gives the very file it gives unnamed.
    run({"convert", path("photo.jpg"), "-o", path("plain.bmp")});
    // The default, named in full, must give the same file bytes as when nothing is named, not just
    // the same doodle.
    run({"convert", path("photo.jpg"), "-o", path("named.bmp"), "--method", "thresholds", "--resample", "nearest"});
    EXPECT_EQ(readBytes("named.bmp"), readBytes("plain.bmp"));

    writeBytes("game.sav", testing::makeSyntheticSave(GamePair::BlackWhite2, 3));
    // write --picture with a method, a gamma, inversion and --fit; the save is read back and
    // compared with the same conversion done here.
    const CliResult written = run({"write", path("game.sav"), "--picture", path("photo.jpg"), "--method",
                                   "floyd-steinberg", "--gamma", "1.3", "--invert", "--fit", "--no-backup"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    Bytes save = readBytes("game.sav");
    testing::MemoryFile file(save);
    Doodle stored;
    readDoodleFromSave(file, stored);
    Doodle expected;
    convertPicture(jpeg.view(), jpeg.pyramid(), fitted(ConversionMethod::FloydSteinberg),
                   method(ConversionMethod::FloydSteinberg, {}, {1.3, 0, true}), expected);
    EXPECT_TRUE(stored == expected);
}

// Bad values of the method options end with status 2 and their own message. Range edges are tested
// just outside (2.6 and 0.49 for gamma, 101 for contrast), and names are case-sensitive, as Best
// shows. After the loop nothing has been written.
TEST_F(VarnelCliTest, MethodOptionsAreCheckedAndListed) {
    const QStringList convert = {QStringLiteral("convert"), path("square.png"), QStringLiteral("-o"), path("out.bmp")};
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {convert + QStringList{"--method", "dither"},
         QStringLiteral(
             "--method 须为 thresholds、floyd-steinberg、atkinson、ordered、blue-noise、best 之一，而不是“dither”。")},
        {convert + QStringList{"--method", "Best"}, QStringLiteral("而不是“Best”")},
        {convert + QStringList{"--resample", "bilinear"},
         QStringLiteral("--resample 须为 area 或 nearest，而不是“bilinear”。")},
        {convert + QStringList{"--gamma", "2.6"}, QStringLiteral("--gamma 须为 0.5 到 2.5 的小数，而不是“2.6”。")},
        {convert + QStringList{"--gamma", "0.49"}, QStringLiteral("--gamma 须为 0.5 到 2.5 的小数")},
        {convert + QStringList{"--gamma", "nan"}, QStringLiteral("--gamma 须为 0.5 到 2.5 的小数")},
        {convert + QStringList{"--contrast", "101"},
         QStringLiteral("--contrast 须为 -100 到 100 的整数，而不是“101”。")},
        {convert + QStringList{"--contrast", "0.5"}, QStringLiteral("--contrast 须为 -100 到 100 的整数")},
        {{QStringLiteral("write"), path("b2w2.sav"), QStringLiteral("--doodle"), path("doodle.bmp"),
          QStringLiteral("--invert")},
         QStringLiteral("转换选项只能与 --picture 同用。")},
    };
    const Bytes saveBefore = readBytes("b2w2.sav");
    for (const auto& c : cases) {
        const QString command = c.arguments.join(QLatin1Char(' '));
        const CliResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << command;
        EXPECT_TRUE(result.err.contains(c.says)) << command << "\n" << result.err;
    }
    // The save named in the write case is unchanged.
    EXPECT_EQ(readBytes("b2w2.sav"), saveBefore);
    // None of the convert cases produced its output file.
    EXPECT_FALSE(fs::exists(fsPath("out.bmp")));

    // Both commands that convert must list every method, by the name methodName gives, and every
    // method option.
    for (const char* command : {"convert", "write"}) {
        const QString help = run({QString::fromLatin1(command), QStringLiteral("--help")}).out;
        for (const ConversionMethod method : kConversionMethods) {
            EXPECT_TRUE(help.contains(QString::fromLatin1(methodName(method).data()))) << command;
        }
        for (const char* option : {"--method", "--resample", "--gamma", "--contrast", "--invert"}) {
            EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << command << " " << option;
        }
    }
}

// TIFF and WebP come in as the other formats do: by their content, with the
// pixels a PNG of the same picture holds where they are lossless.
TEST_F(VarnelCliTest, ConvertReadsTiffAndWebp) {
    // A photo-like picture as PNG, TIFF and full-quality WebP; convert must turn each into the
    // same BMP bytes as it makes from the PNG.
    const QImage photo = photoPicture(300, 120);
    ASSERT_TRUE(photo.save(path("photo.png")));
    ASSERT_TRUE(photo.save(path("photo.tif"), "tiff"));
    {
        QImageWriter webp(path("photo.webp"), "webp");
        webp.setQuality(100);  // lossless
        ASSERT_TRUE(webp.write(photo));
    }
    // TIFF bytes under a .png name: the reader must go by content and not by extension.
    fs::copy_file(fsPath("photo.tif"), fsPath("tiff-named.png"));
    // Once with defaults and once with a dithering method and --fit, so each format is read under
    // both sets of options.
    for (const QStringList& options : {QStringList{}, QStringList{"--method", "floyd-steinberg", "--fit"}}) {
        // The PNG's result is made first, as the reference for the other three files.
        ASSERT_EQ(run(QStringList{"convert", path("photo.png"), "-o", path("png.bmp")} + options).exitCode, 0);
        for (const char* name : {"photo.tif", "tiff-named.png", "photo.webp"}) {
            const CliResult result = run(QStringList{"convert", path(name), "-o", path("out.bmp")} + options);
            ASSERT_EQ(result.exitCode, 0) << name << result.err;
            EXPECT_EQ(readBytes("out.bmp"), readBytes("png.bmp")) << name;
        }
    }
}

// The TIFF decoder's warnings stay out of the output, even where it warns
// of a field it does not know; its error is the reason a refused picture
// gives, in its own words, the same on every run.
TEST_F(VarnelCliTest, TheTiffDecoderSpeaksOnlyToSayWhyAPictureIsRefused) {
    using namespace varnel::testing::tiff;
    // Twelve grey bytes, 0 to 220 in steps of 20: exactly a 4 x 3 image at 8 bits per pixel.
    QByteArray grey;
    for (int i = 0; i < 12; ++i) grey.append(char(i * 20));
    // TIFF fields by tag number: width 4, height 3, 8 bits per sample, no compression, one sample
    // per pixel, 3 rows per strip, the strip's offset and byte count, and tag 65000, which no
    // reader knows.
    const QByteArray tiff = tiffOf({{256, 3, {4}},
                                    {257, 3, {3}},
                                    {258, 3, {8}},
                                    {259, 3, {1}},
                                    {262, 3, {1}},
                                    {kStripOffsets, 4, {}},
                                    {277, 3, {1}},
                                    {278, 3, {3}},
                                    {kStripByteCounts, 4, {}},
                                    {65000, 3, {1}}},  // a field of nobody's
                                   {grey});
    const auto bytesOf = [](const QByteArray& bytes) { return Bytes(bytes.begin(), bytes.end()); };
    writeBytes("unknown-field.tif", bytesOf(tiff));
    // Six bytes short of the whole file, so the decoder fails partway.
    writeBytes("cut.tif", bytesOf(tiff.left(tiff.size() - 6)));

    const CliResult sound = run({"convert", path("unknown-field.tif"), "-o", path("out.bmp")});
    EXPECT_EQ(sound.exitCode, 0) << sound.err;
    // Nothing on standard error for a picture that converts, even though the decoder meets a tag
    // it does not know.
    EXPECT_TRUE(sound.err.isEmpty()) << sound.err;

    const CliResult cut = run({"convert", path("cut.tif"), "-o", path("out.bmp")});
    EXPECT_EQ(cut.exitCode, 1);
    // The usual open failure and the path, then a line that introduces the decoder's own reason.
    const QString said = kCannotOpenPicture + QLatin1Char('\n') + path("cut.tif") + QStringLiteral("\n解码器报告：");
    EXPECT_TRUE(cut.err.startsWith(said)) << cut.err;
    // Three newlines in all: message, path and the single decoder line.
    EXPECT_EQ(cut.err.count(QLatin1Char('\n')), 3) << cut.err;  // the error on one line, no warnings
    EXPECT_FALSE(cut.err.contains(QStringLiteral("foo"))) << cut.err;
    // A second run gives the identical error text.
    EXPECT_EQ(run({"convert", path("cut.tif"), "-o", path("out.bmp")}).err, cut.err);
}

// write into saves of both newer pairs, from a doodle picture or a converted picture, with and
// without a DSV footer and --game. Each run must: print the backup path first; leave a backup
// equal to the original; make exactly what writeDoodleToSave makes; pass check with both tables
// correct; read back as the expected doodle.
TEST_F(VarnelCliTest, WriteThenCheckOnSavesOfBothPairs) {
    const struct {
        GamePair pair;
        const char* name;
        bool dsv;
        QStringList source;
        QString game;  // empty: the default, auto
        Doodle expected;
    } cases[] = {
        {GamePair::BlackWhite2, "黑2/白2", false, {"--doodle", path("doodle.bmp")}, {}, testDoodle()},
        {GamePair::BlackWhite, "黑/白", false, {"--doodle", path("doodle.bmp")}, "auto", testDoodle()},
        {GamePair::BlackWhite2,
         "黑2/白2",
         true,
         {"--picture", path("square.png"), "--zoom", "200"},
         "b2w2",
         inkRectangle(0, 0, 100, 64)},
        {GamePair::BlackWhite,
         "黑/白",
         true,
         {"--picture", path("square.jpg"), "--offset=-3,-2"},
         "bw",
         inkRectangle(3, 2, 13, 12)},
        {GamePair::BlackWhite,
         "黑/白",
         false,
         {"--picture", path("square.png"), "--fit", "--low", "1"},
         {},
         inkRectangle(57, 0, 128, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh save for each case, so each write starts from known bytes; the footer is added
        // for the DSV cases.
        Bytes original = testing::makeSyntheticSave(c.pair, 11);
        if (c.dsv) original = testing::withDsvFooter(original);
        writeBytes("game.sav", original);
        QStringList arguments = QStringList{"write", path("game.sav")} + c.source;
        // An empty game leaves out --game, which must behave as auto.
        if (!c.game.isEmpty()) arguments << "--game" << c.game;
        const CliResult written = run(arguments);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        // The backup first, the moment it is made; then the outcome.
        const QStringList lines = written.out.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 6) << written.out;
        EXPECT_EQ(lines[0], QStringLiteral("写入前的存档已备份至："));
        EXPECT_EQ(lines.mid(2), (QStringList{QStringLiteral("已成功导入！"), path("game.sav"),
                                             QStringLiteral("游戏：") + QString::fromUtf8(c.name), QString()}));
        // The printed backup path must lie in the backup folder, named after the save with a
        // suffix, and hold the original bytes.
        const fs::path backup = pathFromQString(lines[1]);
        EXPECT_EQ(backup.parent_path(), backupFolder());
        EXPECT_TRUE(pathToUtf8(backup.filename()).starts_with("game.sav.")) << backup;
        EXPECT_TRUE(readBytes(backup) == original);

        // Exactly what the window's writer makes of the save, every checksum holding.
        const Bytes bytes = readBytes("game.sav");
        // The expected save: the original with the expected doodle written by the same core
        // writer, compared byte for byte.
        Bytes expected = original;
        testing::MemoryFile file(expected);
        writeDoodleToSave(file, c.expected, c.pair);
        EXPECT_TRUE(bytes == expected);
        EXPECT_EQ(testing::checksumFaults(bytes, c.pair), std::vector<std::string>{});

        const CliResult checked = run({"check", path("game.sav")});
        EXPECT_EQ(checked.exitCode, 0);
        EXPECT_TRUE(checked.out.startsWith(path("game.sav") + QStringLiteral("\n游戏：") + QString::fromUtf8(c.name)))
            << checked.out.toStdString();
        EXPECT_TRUE(checked.out.endsWith(QStringLiteral("所有校验和都正确。\n"))) << checked.out.toStdString();
        // One correct-table line for each of the two copies.
        EXPECT_EQ(checked.out.count(QStringLiteral("校验表：正确")), 2);

        // Reading the written save gives back the doodle that was written.
        run({"read", path("game.sav"), "-o", path("back.bmp")});
        EXPECT_TRUE(doodleOf(path("back.bmp")) == c.expected);
    }
    // One backup a write, none replacing another.
    EXPECT_EQ(std::distance(fs::directory_iterator(backupFolder()), fs::directory_iterator()), std::ssize(cases));

    writeBytes("game.sav", testing::makeSyntheticSave(GamePair::BlackWhite, 11));
    // With --no-backup the output starts with the success line, and the folder keeps the same
    // count of backups as before.
    const CliResult unsaved = run({"write", path("game.sav"), "--doodle", path("doodle.bmp"), "--no-backup"});
    EXPECT_EQ(unsaved.exitCode, 0);
    EXPECT_TRUE(unsaved.out.startsWith(QStringLiteral("已成功导入！\n"))) << unsaved.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(backupFolder()), fs::directory_iterator()), std::ssize(cases));
}

// The earlier games' saves, in each form they come in: written into every
// whole copy, read back from the copy the game loads, each copy checked.
TEST_F(VarnelCliTest, WriteReadAndCheckTheEarlierGamesSaves) {
    // The earlier games' saves hold two copies. The write changes each whole copy, read takes the
    // copy the game loads, and check describes both copies by their start, 0x0 and 0x40000. The
    // cases cover a plain save, one passed through asMegabyteDump, one with a DSV footer, and one
    // written once, whose first copy is blank.
    const struct {
        GamePair family;
        const char* name;
        const char* game;  // --game; empty: auto
        Bytes save;
        QStringList copies;  // what check says of each
    } cases[] = {
        {GamePair::DiamondPearl,
         "钻石/珍珠",
         "dp",
         testing::makeGeneralBlockSave(GamePair::DiamondPearl),
         {"  完好，校验和正确；游戏载入的是这一份", "  完好，校验和正确；是上一次保存时的旧数据"}},
        {GamePair::Platinum,
         "白金",
         "",
         testing::asMegabyteDump(testing::makeGeneralBlockSave(GamePair::Platinum, {3, 4})),
         {"  完好，校验和正确；是上一次保存时的旧数据", "  完好，校验和正确；游戏载入的是这一份"}},
        {GamePair::HeartGoldSoulSilver,
         "心金/魂银",
         "hgss",
         testing::withDsvFooter(testing::makeGeneralBlockSave(GamePair::HeartGoldSoulSilver)),
         {"  完好，校验和正确；游戏载入的是这一份", "  完好，校验和正确；是上一次保存时的旧数据"}},
        {GamePair::DiamondPearl,
         "钻石/珍珠",
         "",
         testing::makeGeneralBlockSaveWrittenOnce(GamePair::DiamondPearl),
         {"  空白：已擦除或从未写入", "  完好，校验和正确；游戏载入的是这一份"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("game.sav", c.save);
        QStringList arguments{"write", path("game.sav"), "--doodle", path("doodle.bmp"), "--no-backup"};
        // An empty game, tested by its first character, leaves out --game, so the family is
        // detected.
        if (*c.game != '\0') arguments << "--game" << c.game;
        const CliResult written = run(arguments);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        // No backup lines because of --no-backup: only success, path and game.
        EXPECT_EQ(written.out, QStringLiteral("已成功导入！\n") + path("game.sav") + QStringLiteral("\n游戏：") +
                                   QString::fromUtf8(c.name) + QLatin1Char('\n'));
        Bytes expected = c.save;
        // patchSave gives the bytes a correct write must produce for the family.
        patchSave(expected, testDoodle(), c.family);
        EXPECT_TRUE(readBytes("game.sav") == expected);

        run({"read", path("game.sav"), "-o", path("back.bmp")});
        EXPECT_TRUE(doodleOf(path("back.bmp")) == testDoodle());

        const CliResult checked = run({"check", path("game.sav")});
        EXPECT_EQ(checked.exitCode, 0);
        // The whole check report: the file, the game, then each copy's start and state, saying
        // which copy the game loads and which holds the older data.
        EXPECT_EQ(checked.out, path("game.sav") + QStringLiteral("\n游戏：") + QString::fromUtf8(c.name) +
                                   QStringLiteral("\n第 1 份数据（0x0 起）：\n") + c.copies[0] +
                                   QStringLiteral("\n第 2 份数据（0x40000 起）：\n") + c.copies[1] +
                                   QStringLiteral("\n所有校验和都正确。\n"));
    }

    // A damaged copy: check says so and ends with 1; a write leaves it as it was.
    Bytes damaged = testing::makeGeneralBlockSave(GamePair::Platinum);
    // Copy index 1, the second copy, is damaged.
    testing::damageGeneralCopy(damaged, GamePair::Platinum, 1);
    writeBytes("damaged.sav", damaged);
    const CliResult checked = run({"check", path("damaged.sav")});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(
        checked.out.contains(QStringLiteral("第 2 份数据（0x40000 起）：\n  已损坏：校验和错误或末尾的标记不符\n")))
        << checked.out.toStdString();
    const CliResult written = run({"write", path("damaged.sav"), "--doodle", path("doodle.bmp"), "--no-backup"});
    EXPECT_EQ(written.exitCode, 0);
    // The write still succeeds, but ends by saying that the second copy was damaged before it.
    EXPECT_TRUE(written.out.endsWith(QStringLiteral("游戏：白金\n第 2 份数据在写入前已损坏。\n")))
        << written.out.toStdString();
    const Bytes after = readBytes("damaged.sav");
    // From kGeneralStride to the end, where the second copy lies, every byte is as it was: the
    // write left the damaged copy alone.
    EXPECT_TRUE(
        std::equal(after.begin() + testing::kGeneralStride, after.end(), damaged.begin() + testing::kGeneralStride));

    // Another game asked for: refused, every byte as it was.
    const Bytes dp = testing::makeGeneralBlockSave(GamePair::DiamondPearl);
    // Each other game asked for is refused with status 1, naming the save's own game and
    // suggesting --game dp. The file is rewritten before each try and compared afterwards.
    for (const char* game : {"bw", "pt", "hgss"}) {
        writeBytes("dp.sav", dp);
        const CliResult refused = run({"write", path("dp.sav"), "--doodle", path("doodle.bmp"), "--game", game});
        EXPECT_EQ(refused.exitCode, 1) << game;
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("此存档属于“钻石/珍珠”，与所选的“")))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("请改用 --game dp 后再试。存档未被修改。")))
            << refused.err.toStdString();
        EXPECT_TRUE(readBytes("dp.sav") == dp) << game;
    }
    // Every write here either used --no-backup or was refused, so the backup folder was never
    // made.
    EXPECT_FALSE(fs::exists(backupFolder()));
}

// Refused writes: the wrong pair, no save, a save too short, a save whose tables fit both pairs,
// and bad doodle or picture inputs. Each must give status 1, empty standard output, the message
// followed by the offending file, and leave the save's bytes as they were. Saves that cannot be
// opened for writing follow.
TEST_F(VarnelCliTest, ARefusedWriteLeavesTheSaveAsItWas) {
    const Bytes bw = testing::makeSyntheticSave(GamePair::BlackWhite);
    const Bytes bw2 = testing::makeSyntheticSave(GamePair::BlackWhite2);
    Bytes tooShort = bw2;
    // 0x4BFA3 is 311203 bytes, one fewer than 311204, the least size that check's messages give
    // for the black/white 2 pair.
    tooShort.resize(0x4BFA3);
    // The black/white table checksum made to hold inside a black/white 2 save.
    Bytes both = bw2;
    // The CRC-16 is stored as two bytes, low byte first, then high byte.
    both[0x23F9A] = static_cast<std::uint8_t>(testing::crc16Bitwise(&both[0x23F00], 140));
    both[0x23F9B] = static_cast<std::uint8_t>(testing::crc16Bitwise(&both[0x23F00], 140) >> 8);
    const QString unchanged = QStringLiteral("存档未被修改。");
    const QString square = path("square.png");

    const struct {
        const char* what;
        Bytes save;
        QStringList options;
        QString message;
        QString file;  // empty: the save
    } cases[] = {
        {"black/white save as black/white 2",
         bw,
         {"--picture", square, "--game", "b2w2"},
         QStringLiteral("此存档属于“黑/白”，与所选的“黑2/白2”不符。请改用 --game bw 后再试。") + unchanged,
         {}},
        {"black/white 2 save as black/white",
         bw2,
         {"--picture", square, "--game", "bw"},
         QStringLiteral("此存档属于“黑2/白2”，与所选的“黑/白”不符。请改用 --game b2w2 后再试。") + unchanged,
         {}},
        {"all 0xFF", Bytes(0x80000, 0xFF), {"--picture", square}, kNotASave + unchanged, {}},
        {"all 0xFF as black/white",
         Bytes(0x80000, 0xFF),
         {"--picture", square, "--game", "bw"},
         kNotASave + unchanged,
         {}},
        {"one byte too short", tooShort, {"--picture", square, "--game", "b2w2"}, kNotASave + unchanged, {}},
        {"one byte too short, auto", tooShort, {"--picture", square}, kNotASave + unchanged, {}},
        {"a table of each pair holds",
         both,
         {"--picture", square},
         QStringLiteral("此文件的校验表对两对游戏都成立，无法判断它属于哪一对。请用 --game 指定后再试。") + unchanged,
         {}},
        {"doodle of the wrong size",
         bw2,
         {"--doodle", path("wide.png")},
         QStringLiteral("涂鸦图片须为 192 × 64 像素，而此图片为 200 × 64 像素。"),
         path("wide.png")},
        {"doodle that is no picture", bw2, {"--doodle", path("notes.png")}, kCannotOpenPicture, path("notes.png")},
        {"picture that is missing", bw2, {"--picture", path("missing.png")}, kCannotOpenPicture, path("missing.png")},
    };
    for (const auto& c : cases) {
        // Each case writes refused.sav afresh, so each refusal is compared with its own input.
        writeBytes("refused.sav", c.save);
        const CliResult result = run(QStringList{"write", path("refused.sav")} + c.options);
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_TRUE(result.out.isEmpty()) << c.what;
        // For picture problems the file named is the picture, not the save.
        const QString file = c.file.isEmpty() ? path("refused.sav") : c.file;
        // A picture that cannot be opened is followed by why.
        EXPECT_TRUE(result.err.startsWith(c.message + QLatin1Char('\n') + file + QLatin1Char('\n'))) << c.what;
        EXPECT_TRUE(readBytes("refused.sav") == c.save) << c.what;
    }

    // A save that cannot be opened for writing: read-only, held by another program, missing.
    writeBytes("readonly.sav", bw2);
    // Read-only, held open by this process, or never made: three ways a save cannot be opened for
    // writing, each with its own kind of reason.
    fs::permissions(fsPath("readonly.sav"), fs::perms::owner_read | fs::perms::group_read);
    writeBytes("held.sav", bw2);
    auto held = openExistingFile(fsPath("held.sav"), FileAccess::Read);
    ASSERT_NE(held, nullptr);
    const struct {
        const char* name;
        FileErrorKind why;
    } unopened[] = {
        {"readonly.sav", FileErrorKind::ReadOnly},
        {"held.sav", FileErrorKind::InUse},
        {"missing.sav", FileErrorKind::Missing},
    };
    for (const auto& c : unopened) {
        const CliResult result = run({"write", path(c.name), "--doodle", path("doodle.bmp")});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        // Each failure starts with the file layer's reason for that kind and path.
        EXPECT_TRUE(result.err.startsWith(reason(c.why, path(c.name)))) << result.err;
    }
    EXPECT_TRUE(readBytes("readonly.sav") == bw2);
    held.reset();  // Windows lets no one read what another open has locked
    EXPECT_TRUE(readBytes("held.sav") == bw2);
    // A refused write does not create the missing save.
    EXPECT_FALSE(fs::exists(fsPath("missing.sav")));
    EXPECT_FALSE(fs::exists(backupFolder()));  // no backup of a save that was not written
}

// When the save cannot be backed up, it is not written; when writing fails
// part-way, the status says so.
TEST_F(VarnelCliTest, AWriteWithoutABackupOrCutShortSaysSo) {
    // Two failures around the backup, then one write cut short, each with its status and message.
    const Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite2);
    const QStringList write = {"write", path("game.sav"), "--doodle", path("doodle.bmp")};
    const QString backupFailed = QStringLiteral("未能备份存档，存档未被修改。\n");

    writeBytes("game.sav", save);
    if (testing::kCanLimitFileSize) {
        // A disk with room below 0x30000 only: a whole save does not fit.
        const CliResult full = run(write, 0x30000);
        // The save, at least 311204 bytes, cannot fit under the 0x30000-byte (196608) limit, so
        // the backup fails and the save is not touched: status 1 and nothing on standard output.
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_TRUE(full.out.isEmpty()) << full.out;
        EXPECT_TRUE(full.err.startsWith(backupFailed + QStringLiteral("磁盘空间不足"))) << full.err;
        EXPECT_TRUE(readBytes("game.sav") == save);
        // The folder was made, but no partial backup may be left in it.
        EXPECT_TRUE(fs::is_empty(backupFolder()));  // and no part of a backup
    }

    // The backup folder cannot be made: a file stands in its way.
    fs::remove_all(fsPath("data"));
    // A plain file named data stands where the data home would be, so the backup folder cannot be
    // made; the reason names the backup folder with the NotAFolder kind.
    writeBytes("data", {'x'});
    const CliResult blocked = run(write);
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(
        blocked.err.startsWith(backupFailed + reason(FileErrorKind::NotAFolder, qStringFromPath(backupFolder()))))
        << blocked.err;
    EXPECT_TRUE(readBytes("game.sav") == save);
    // The write cut short needs the file size limit.
    if (!testing::kCanLimitFileSize) return;

    // Without a backup the write goes ahead, and fails at the second copy:
    // the first is whole, with the new doodle, the second as it was.
    const CliResult cut = run(write + QStringList{"--no-backup"}, 0x30000);
    // Status 3 is for a save written only in part. The second copy starts at 0x26000 (155648),
    // below the 196608-byte limit, so the first copy is written whole before the limit stops the
    // second.
    EXPECT_EQ(cut.exitCode, 3);
    EXPECT_TRUE(cut.out.isEmpty()) << cut.out;
    EXPECT_TRUE(cut.err.startsWith(QStringLiteral("磁盘空间不足（或超出了磁盘配额、文件大小上限），无法写完文件：\n") +
                                   path("game.sav")))
        << cut.err;
    EXPECT_TRUE(cut.err.endsWith(QStringLiteral("存档可能只写入了一部分。\n"))) << cut.err;
    const Bytes written = readBytes("game.sav");
    EXPECT_TRUE(testing::doodleChecksumsHold(written, GamePair::BlackWhite2, 0));
    // From 0x26000 on, the second copy and anything after it, the bytes are the originals.
    EXPECT_TRUE(std::equal(written.begin() + 0x26000, written.end(), save.begin() + 0x26000));
    // The first copy did change.
    EXPECT_FALSE(std::equal(written.begin(), written.begin() + 0x26000, save.begin()));
}

// check reports, for each copy, whether its checksum table holds, how many blocks check out, and
// which table entries disagree with their blocks; a damaged save ends with status 1 and is not
// modified. A file that no game accepts gets the not-a-save text on standard error, with one
// reason per game.
TEST_F(VarnelCliTest, CheckReportsEachBrokenChecksumAndWhatIsNoSave) {
    Bytes secondDamaged = testing::makeSyntheticSave(GamePair::BlackWhite2);
    // One bit inside block 1 of the second copy, which the report places at 0x26400, that is
    // 0x26000 + 0x400.
    secondDamaged[0x26000 + 0x400 + 9] ^= 0x80;       // block 1, second copy
    // With this flip the second copy's table fails as a whole. Block 1's bad checksum and its
    // disagreeing entry come from the flip above.
    secondDamaged[0x26000 + 0x25F00 + 0x92] ^= 0x01;  // the table's slot for itself: its checksum only
    // A first copy whose table is broken is what the second copy is there for.
    Bytes firstTableDamaged = testing::makeSyntheticSave(GamePair::BlackWhite);
    // Entries are two bytes each, so 2 * 40 reaches block 40's entry. The report names block 40 at
    // 0x1DD00 and finds every block itself correct.
    firstTableDamaged[0x23F00 + 2 * 40] ^= 0x01;  // an entry of the first copy's table
    const struct {
        Bytes save;
        QString report;  // after the file's name
    } damagedSaves[] = {
        {secondDamaged, QStringLiteral("游戏：黑2/白2\n"
                                       "第 1 份数据（0x0 起）：\n"
                                       "  校验表：正确\n"
                                       "  数据块：73 块的校验和全部正确\n"
                                       "第 2 份数据（0x26000 起）：\n"
                                       "  校验表：错误\n"
                                       "  数据块校验和错误：块 1（0x26400）\n"
                                       "  校验表中与数据块不符的条目：块 1（0x26400）\n"
                                       "存档中有校验和错误。\n")},
        {firstTableDamaged, QStringLiteral("游戏：黑/白\n"
                                           "第 1 份数据（0x0 起）：\n"
                                           "  校验表：错误\n"
                                           "  数据块：69 块的校验和全部正确\n"
                                           "  校验表中与数据块不符的条目：块 40（0x1DD00）\n"
                                           "第 2 份数据（0x24000 起）：\n"
                                           "  校验表：正确\n"
                                           "  数据块：69 块的校验和全部正确\n"
                                           "存档中有校验和错误。\n")},
    };
    for (const auto& c : damagedSaves) {
        writeBytes("damaged.sav", c.save);
        const CliResult report = run({"check", path("damaged.sav")});
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_EQ(report.out, path("damaged.sav") + QLatin1Char('\n') + c.report);
        EXPECT_TRUE(readBytes("damaged.sav") == c.save);
    }

    Bytes tooShort = testing::makeSyntheticSave(GamePair::BlackWhite);
    // 0x40000 is 262144 bytes, the size that every family's reason quotes.
    tooShort.resize(0x40000);
    const struct {
        const char* what;
        Bytes save;
        QString reasons;
    } cases[] = {
        {"all 0xFF", Bytes(0x80000, 0xFF),
         QStringLiteral("黑2/白2：两份数据的校验表校验和都不符\n黑/白：两份数据的校验表校验和都不符\n"
                        "钻石/珍珠：两份数据的末尾都没有此游戏的标记\n白金：两份数据的末尾都没有此游戏的标记\n"
                        "心金/魂银：两份数据的末尾都没有此游戏的标记\n")},
        {"too short for either", tooShort,
         QStringLiteral("黑2/白2：文件只有 262144 字节，而存档至少有 311204 字节\n"
                        "黑/白：文件只有 262144 字节，而存档至少有 294812 字节\n"
                        "钻石/珍珠：文件只有 262144 字节，而存档至少有 311552 字节\n"
                        "白金：文件只有 262144 字节，而存档至少有 315180 字节\n"
                        "心金/魂银：文件只有 262144 字节，而存档至少有 325160 字节\n")},
    };
    for (const auto& c : cases) {
        writeBytes("other.sav", c.save);
        const CliResult result = run({"check", path("other.sav")});
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_TRUE(result.out.isEmpty()) << c.what;
        // The whole of standard error: the message, the path, then the reasons, one line per
        // family.
        EXPECT_EQ(result.err, kNotASave + QLatin1Char('\n') + path("other.sav") + QLatin1Char('\n') + c.reasons)
            << c.what;
    }
    const CliResult missing = run({"check", path("missing.sav")});
    EXPECT_EQ(missing.exitCode, 1);
    // A missing save gets the file layer's Missing reason.
    EXPECT_TRUE(missing.err.startsWith(reason(FileErrorKind::Missing, path("missing.sav")))) << missing.err;
}

// A save whose second copy was damaged before: written, damaged copy first,
// with the damage told and still there for check to see.
TEST_F(VarnelCliTest, AWriteTellsOfACopyDamagedBefore) {
    // A save whose second copy's table had a bad entry before the write. The write succeeds and
    // says which entry and where; the first copy is written whole, and the second stays as damaged
    // as before.
    Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite2);
    // Entry 40 of the second copy's table. Block 40 of that copy is at 0x26000 + 0x1DD00 =
    // 0x43D00, as the message says.
    save[0x26000 + 0x25F00 + 2 * 40] ^= 0x01;  // an entry of the second copy's table
    writeBytes("damaged.sav", save);
    const CliResult write = run({"write", path("damaged.sav"), "--doodle", path("doodle.bmp")});
    EXPECT_EQ(write.exitCode, 0) << write.err;
    EXPECT_TRUE(
        write.out.endsWith(QStringLiteral("游戏：黑2/白2\n第 2 份数据在写入前已损坏：校验表校验和错误；"
                                          "校验表中与数据块不符的条目：块 40（0x43D00）。\n")))
        << write.out;
    const Bytes written = readBytes("damaged.sav");
    EXPECT_TRUE(testing::doodleChecksumsHold(written, GamePair::BlackWhite2, 0));
    const CliResult check = run({"check", path("damaged.sav")});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains(QStringLiteral("第 2 份数据（0x26000 起）：\n  校验表：错误\n"))) << check.out;

    // Both copies damaged: refused, nothing written, no backup.
    save[0x1DD00 + 5] ^= 0x5A;  // block 40 of the first copy
    // Block 40 of the first copy has also been changed, so its block checksum fails and both
    // copies are now damaged.
    writeBytes("damaged.sav", save);
    // Cleared so the check below sees only this run's backups.
    fs::remove_all(backupFolder());
    const CliResult refused = run({"write", path("damaged.sav"), "--doodle", path("doodle.bmp")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("此存档的两份数据都已损坏"))) << refused.err;
    EXPECT_TRUE(readBytes("damaged.sav") == save);
    // The folder may exist, but it must hold nothing.
    EXPECT_FALSE(fs::exists(backupFolder()) && !fs::is_empty(backupFolder()));
}

// A picture is only read: another reader does not keep it from a
// conversion; a failure says why.
TEST_F(VarnelCliTest, PicturesAreReadSharedAndTheirFailuresGiveAReason) {
    // A picture is opened to be shared with other readers. An open for writing by this process
    // makes the program report the picture as in use.
    const QStringList convert = {"convert", path("square.jpg"), "-o", path("out.bmp")};
    {
        // Held for reading only while convert runs; the conversion must still succeed.
        const auto reader = openExistingFileOrThrow(fsPath("square.jpg"), FileAccess::SharedRead);
        const CliResult result = run(convert);
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
#ifndef _WIN32  // Windows' share modes: the writer below would lock out the test's own reads
    {
        // Opened for reading and writing, which the program must treat as a file another program
        // is using.
        const auto writer = openExistingFileOrThrow(fsPath("square.jpg"), FileAccess::ReadWrite);
        const CliResult result = run(convert);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.startsWith(kCannotOpenPicture + QLatin1Char('\n') + path("square.jpg") +
                                          QLatin1Char('\n') + reason(FileErrorKind::InUse, path("square.jpg"))))
            << result.err;
    }
#endif
    const CliResult missing = run({"convert", path("missing.png"), "-o", path("out.bmp")});
    EXPECT_TRUE(missing.err.startsWith(kCannotOpenPicture + QLatin1Char('\n') + path("missing.png") +
                                       QLatin1Char('\n') + reason(FileErrorKind::Missing, path("missing.png"))))
        << missing.err;

    // Two conversions of one picture at once, each to its own file.
    QProcess first, second;
    // Both processes run at the same time on one input, each with its own output.
    first.start(QStringLiteral(VARNEL_CLI), {"convert", path("square.jpg"), "-o", path("first.bmp")});
    second.start(QStringLiteral(VARNEL_CLI), {"convert", path("square.jpg"), "-o", path("second.bmp")});
    for (QProcess* process : {&first, &second}) {
        // Up to 60 seconds each, so a hang fails the test instead of blocking it.
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
}

#ifndef _WIN32
// Output that cannot be written stops nothing half-way: the write is done.
TEST_F(VarnelCliTest, AClosedOutputDoesNotStopAWrite) {
    // The write runs with standard output and error going to a pipe nobody reads. It must still
    // finish, exit 0 by itself, and leave a save whose checksums all hold, plus one backup.
    const Bytes save = readBytes("b2w2.sav");
    int pipeEnds[2];
    // The read end is closed at once, so every write to the pipe fails.
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);  // no one reads
    const std::string data = dataHome().toStdString();
    const std::string savePath = fsPath("b2w2.sav").string();
    const std::string picturePath = fsPath("square.png").string();  // not the doodle the save holds
    // fork and exec instead of runCli, so the child's standard output and error can point at the
    // pipe before the program starts.
    const pid_t child = ::fork();
    // In the child: both streams go to the pipe and the data home into the test's folder, then the
    // program starts; _exit(127) runs only if exec fails.
    if (child == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::execl(VARNEL_CLI, VARNEL_CLI, "write", savePath.c_str(), "--picture", picturePath.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    // Waits on this child only.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A death by a signal, such as one from writing to the closed pipe, fails here with the
    // signal's number.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Bytes written = readBytes("b2w2.sav");
    EXPECT_TRUE(testing::checksumFaults(written, GamePair::BlackWhite2).empty());
    // The square picture is not the stored doodle, so a write that happened changes the bytes.
    EXPECT_FALSE(written == save);
    // Exactly one backup, in the data home the child was given.
    EXPECT_EQ(std::distance(fs::directory_iterator(backupFolder()), fs::directory_iterator()), 1);
}

// A kill at each write the program makes, as strace injects it: the save
// keeps a whole copy, and every file under a backup's name is the whole
// save; the parts the kills left are gone after the write that completes.
TEST_F(VarnelCliTest, AKillAtAnyWriteLeavesAWholeCopyAndOnlyWholeBackups) {
    // Skipped where strace is not at /usr/bin.
    if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
    struct Case {
        const char* what;
        Bytes save;
        std::uint32_t damagedCopy;  // 2: none
    };
    // Two black/white 2 saves with a damaged second copy: one in block 40's data, one in its table
    // entry.
    Bytes blockDamaged = testing::makeSyntheticSave(GamePair::BlackWhite2);
    blockDamaged[0x26000 + 0x1DD00 + 5] ^= 0x5A;  // block 40 of the second copy
    Bytes tableDamaged = testing::makeSyntheticSave(GamePair::BlackWhite2);
    tableDamaged[0x26000 + 0x25F00 + 2 * 40] ^= 0x01;
    const Case cases[] = {
        {"both copies whole", testing::makeSyntheticSave(GamePair::BlackWhite2), 2},
        {"second copy, a block", blockDamaged, 1},
        {"second copy, its table", tableDamaged, 1},
    };
    // A copy is 0x26000 bytes: copy 0 starts at 0 and copy 1 at 0x26000.
    const auto copyOf = [](const Bytes& save, std::size_t copy) {
        const auto from = save.begin() + static_cast<std::ptrdiff_t>(copy * 0x26000);
        return Bytes(from, from + 0x26000);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the save must hold after a write that completes.
        Bytes expected = c.save;
        patchSave(expected, testDoodle(), GamePair::BlackWhite2);
        // Each case starts with no backups, so the files found afterwards belong to this case.
        fs::remove_all(backupFolder());
        int killedRuns = 0;
        // Run n kills the program at its n-th write system call. n rises until a run gets through,
        // at most 199 times.
        for (int n = 1; n < 200; ++n) {
            // The save is restored before each run, so every kill starts from the same bytes.
            writeBytes("game.sav", c.save);
            const CliResult result = testing::runProgram(
                QStringLiteral("/usr/bin/strace"),
                // LeakSanitizer cannot work under ptrace: a sanitized build
                // leaves leaks to the other tests.
                {"-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e", "trace=write", "-e",
                 QStringLiteral("inject=write:signal=KILL:when=%1").arg(n), QStringLiteral(VARNEL_CLI), "write",
                 path("game.sav"), "--doodle", path("doodle.bmp")},
                {dataHome(), 0});
            const Bytes after = readBytes("game.sav");
            // With no damage, at least one copy must keep correct doodle checksums, whichever
            // write was killed.
            if (c.damagedCopy == 2) {
                EXPECT_TRUE(testing::doodleChecksumsHold(after, GamePair::BlackWhite2, 0) ||
                            testing::doodleChecksumsHold(after, GamePair::BlackWhite2, 1))
                    << "kill at write " << n;
            } else {
                // The whole copy is as it was until the damaged one is done.
                const std::uint32_t whole = 1 - c.damagedCopy;
                EXPECT_TRUE(copyOf(after, whole) == copyOf(c.save, whole) ||
                            copyOf(after, c.damagedCopy) == copyOf(expected, c.damagedCopy))
                    << "kill at write " << n;
            }
            // A kill before the folder was made leaves no backup at all.
            const auto entries =
                fs::exists(backupFolder()) ? fs::directory_iterator(backupFolder()) : fs::directory_iterator();
            // A default-made directory iterator is the end, so this loop is empty when the folder
            // does not exist.
            for (const auto& entry : entries) {
                // Only files ending in .bak count as backups. Each must hold the whole original
                // save, so a partial backup never carries that name.
                if (entry.path().extension() == ".bak") {
                    EXPECT_TRUE(readBytes(entry.path()) == c.save) << "kill at write " << n << ": " << entry.path();
                }
            }
            // -1 is taken as a killed run. Any other status is the run that got through, which
            // must succeed and ends the loop.
            if (result.exitCode != -1) {
                EXPECT_EQ(result.exitCode, 0) << result.err;
                break;
            }
            ++killedRuns;
        }
        EXPECT_GT(killedRuns, 8);  // the backup's writes, the save's and the messages'
        // After the completed write only .bak files remain: what the killed runs left under other
        // names was removed.
        for (const auto& entry : fs::directory_iterator(backupFolder())) {
            EXPECT_EQ(entry.path().extension(), ".bak") << entry.path();
        }
    }
}
#endif

// What a script learns from the status alone.
// The doodle draw stores, from the BMP or PNG file it wrote.
Doodle drawnDoodle(const QString& path) {
    // Unlike doodleOf, this takes any format Qt decodes and counts any pixel that is not black as
    // paper; the size must still be the doodle's.
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(kDoodleWidth, kDoodleHeight)) << path;
    Doodle doodle;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) doodle.at(x, y) = image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    return doodle;
}

// draw applies its operations to the source's doodle in command-line order. Each case's lambda
// applies the matching core functions to the test doodle. Both the save and the doodle picture, as
// sources, must give the same BMP and PNG bytes as the core encoders.
TEST_F(VarnelCliTest, DrawAppliesItsOperationsInOrderAsTheCoreDoes) {
    using Steps = std::function<void(Doodle&)>;
    const struct {
        QStringList operations;
        Steps expected;
    } cases[] = {
        {{}, [](Doodle&) {}},
        {{"--line", "0,0,191,63", "--line=191,0,-20,80"},
         [](Doodle& d) {
             drawLine(d, {0, 0}, {191, 63}, 1);
             drawLine(d, {191, 0}, {-20, 80}, 1);
         }},
        // The colour holds for what follows it.
        {{"--color", "paper", "--rect", "-5,-5,100,40", "--fill", "50,20", "--color", "ink", "--fill-rect",
          "150,10,140,60"},
         [](Doodle& d) {
             // A paper rectangle outline, then a paper fill from inside it, then a filled ink
             // rectangle given right to left.
             drawRectangle(d, {-5, -5}, {100, 40}, 0, false);
             fillRegion(d, {50, 20}, 0);
             drawRectangle(d, {150, 10}, {140, 60}, 1, true);
         }},
        {{"--fill-rect", "10,10,20,20", "--invert"},
         [](Doodle& d) {
             // The next case has the same two operations in the other order; the results differ
             // because the inversion covers the rectangle in one and not the other.
             drawRectangle(d, {10, 10}, {20, 20}, 1, true);
             invertArea(d, kWholeDoodle);
         }},
        {{"--invert", "--fill-rect", "10,10,20,20"},
         [](Doodle& d) {
             invertArea(d, kWholeDoodle);
             drawRectangle(d, {10, 10}, {20, 20}, 1, true);
         }},
        {{"--flip-h", "--shift", "-3,70", "--flip-v", "--shift=1,-1"},
         [](Doodle& d) {
             // A shift of 70 rows is more than the doodle's height.
             flipHorizontal(d, kWholeDoodle);
             shiftDoodle(d, -3, 70);
             flipVertical(d, kWholeDoodle);
             shiftDoodle(d, 1, -1);
         }},
    };
    for (const auto& c : cases) {
        Doodle expected = testDoodle();
        c.expected(expected);
        // Both sources hold the test doodle, so one expectation serves both.
        for (const char* source : {"b2w2.sav", "doodle.bmp"}) {
            const QString command =
                c.operations.join(QLatin1Char(' ')) + QStringLiteral(" from ") + QLatin1String(source);
            const CliResult bmp = run(QStringList{"draw", path(source), "-o", path("out.bmp")} + c.operations);
            ASSERT_EQ(bmp.exitCode, 0) << command << "\n" << bmp.err;
            EXPECT_EQ(bmp.out, QStringLiteral("成功导出图片！\n") + path("out.bmp") + QLatin1Char('\n'));
            EXPECT_EQ(doodleOf(path("out.bmp")), expected) << command;
            // Byte equality with the core's own BMP encoding, not only the same pixels.
            EXPECT_TRUE(readBytes("out.bmp") == encodeBitmapFile(doodleBitmap(expected))) << command;

            const CliResult png = run(QStringList{"draw", path(source), "-o", path("out.png")} + c.operations);
            ASSERT_EQ(png.exitCode, 0) << command << "\n" << png.err;
            EXPECT_TRUE(readBytes("out.png") == encodeDoodlePng(expected)) << command;
            EXPECT_EQ(drawnDoodle(path("out.png")), expected) << command;
        }
    }
    // The source is only read.
    EXPECT_TRUE(readBytes("b2w2.sav") == saveHolding(GamePair::BlackWhite2, testDoodle()));
}

// The editor's session and draw put down the same bytes for the same
// operations, wherever the session's tools and commands have an operation
// of draw.
TEST_F(VarnelCliTest, DrawGivesWhatTheEditorsSessionGivesForTheSameGestures) {
    using Gestures = std::function<void(EditSession&)>;
    // One gesture: choose the tool, press at the first point with the colour, drag through the
    // rest, and release at the last point with the given shift state.
    const auto stroke = [](EditSession& session, EditTool tool, std::vector<DoodlePoint> points,
                           std::uint8_t colour = 1, bool shift = false) {
        session.setTool(tool);
        session.press(points.front(), colour, false);
        for (std::size_t i = 1; i < points.size(); ++i) session.drag(points[i]);
        session.release(points.back(), shift);
    };
    const struct {
        QStringList operations;
        Gestures gestures;
    } cases[] = {
        {{"--line", "10,5,60,40", "--line", "180,7,-30,70"},
         [&](EditSession& s) {
             stroke(s, EditTool::Line, {{10, 5}, {100, 60}, {60, 40}});
             stroke(s, EditTool::Line, {{180, 7}, {-30, 70}});
         }},
        {{"--line", "150,10,150,10", "--line", "150,10,170,12", "--line", "170,12,171,30"},
         [&](EditSession& s) {
             // A pencil stroke through three points matches a dot at the first point and then two
             // segments, as draw lists them.
             stroke(s, EditTool::Pencil, {{150, 10}, {170, 12}, {171, 30}});
         }},
        {{"--rect", "30,40,4,8", "--fill-rect", "100,50,120,60", "--color", "paper", "--fill-rect", "-5,-5,20,10"},
         [&](EditSession& s) {
             stroke(s, EditTool::Rectangle, {{30, 40}, {4, 8}});
             // Sets the first member of ToolOptions, so the rectangle tool fills from here on,
             // matching --fill-rect.
             s.setOptions({true});
             stroke(s, EditTool::Rectangle, {{100, 50}, {120, 60}});
             // Colour 0 is paper, matching the --color paper before it.
             stroke(s, EditTool::Rectangle, {{-5, -5}, {20, 10}}, 0);
         }},
        {{"--fill", "5,60", "--color", "paper", "--fill", "100,2"},
         [&](EditSession& s) {
             stroke(s, EditTool::Fill, {{5, 60}});
             stroke(s, EditTool::Fill, {{100, 2}}, 0);
         }},
        // Brush, pattern and mirror hold for the operations after them.
        {{"--brush",   "3", "--line",    "-1,5,60,40", "--pattern", "1/2",    "--rect", "20,20,100,62",
          "--brush",   "8", "--pattern", "checker",    "--mirror",  "hv",     "--line", "150,3,120,30",
          "--pattern", "1", "--brush",   "1",          "--line",    "0,0,5,0"},
         [&](EditSession& s) {
             // Options carry over: each setOptions repeats the state the command line has built up
             // so far. In this case the pattern names map to numbers as 1/2 = 3, checker = 6 and 1
             // = 0.
             ToolOptions options;
             options.brushSize = 3;
             s.setOptions(options);
             stroke(s, EditTool::Line, {{-1, 5}, {60, 40}});
             options.pattern = 3;
             s.setOptions(options);
             stroke(s, EditTool::Rectangle, {{20, 20}, {100, 62}});
             options.brushSize = 8;
             options.pattern = 6;
             options.mirrorLeftRight = options.mirrorTopBottom = true;
             s.setOptions(options);
             stroke(s, EditTool::Line, {{150, 3}, {120, 30}});
             options.pattern = 0;
             options.brushSize = 1;
             s.setOptions(options);
             stroke(s, EditTool::Pencil, {{0, 0}, {5, 0}});
         }},
        {{"--pattern", "3/4",       "--mirror",  "h",        "--fill-rect", "4,4,30,20", "--color",
          "paper",     "--pattern", "hlines",    "--mirror", "v",           "--fill",    "10,10",
          "--mirror",  "none",      "--pattern", "vlines",   "--fill-rect", "0,40,8,50"},
         [&](EditSession& s) {
             // Starts filled. Here 3/4, hlines and vlines are patterns 2, 7 and 8.
             ToolOptions options{true};
             options.pattern = 2;
             options.mirrorLeftRight = true;
             s.setOptions(options);
             stroke(s, EditTool::Rectangle, {{4, 4}, {30, 20}});
             options.pattern = 7;
             options.mirrorLeftRight = false;
             options.mirrorTopBottom = true;
             s.setOptions(options);
             stroke(s, EditTool::Fill, {{10, 10}}, 0);
             options.pattern = 8;
             options.mirrorTopBottom = false;
             s.setOptions(options);
             stroke(s, EditTool::Rectangle, {{0, 40}, {8, 50}}, 0);
         }},
        // The lines placed through the middle of column 100 and between rows
        // 19 and 20, as a drag of the editor's places them; they stay for
        // the mirrors turned on after them.
        {{"--mirror-at", "100.5,20", "--mirror", "hv", "--line", "120,10,150,40", "--mirror", "h", "--line",
          "0,60,9,60"},
         [&](EditSession& s) {
             ToolOptions options;
             options.mirrorLeftRight = options.mirrorTopBottom = true;
             // Mirror positions are stored doubled, so half pixels are whole numbers: --mirror-at
             // 100.5,20 gives 201 and 40.
             options.mirrorX2 = 201;
             options.mirrorY2 = 40;
             s.setOptions(options);
             stroke(s, EditTool::Line, {{120, 10}, {150, 40}});
             options.mirrorTopBottom = false;
             s.setOptions(options);
             stroke(s, EditTool::Line, {{0, 60}, {9, 60}});
         }},
        {{"--invert", "--flip-h", "--flip-v", "--shift", "2,-1"},
         [](EditSession& s) {
             // Invert and the two flips, then MoveRight twice and MoveUp once: the same as --shift
             // 2,-1.
             for (const EditCommand command :
                  {EditCommand::Invert, EditCommand::FlipHorizontal, EditCommand::FlipVertical, EditCommand::MoveRight,
                   EditCommand::MoveRight, EditCommand::MoveUp}) {
                 s.run(command);
             }
         }},
    };
    for (const auto& c : cases) {
        const QString command = c.operations.join(QLatin1Char(' '));
        // Starts from the test doodle, which is what draw reads from doodle.bmp.
        EditSession session(testDoodle());
        c.gestures(session);
        const CliResult png = run(QStringList{"draw", path("doodle.bmp"), "-o", path("out.png")} + c.operations);
        ASSERT_EQ(png.exitCode, 0) << command << "\n" << png.err;
        // The PNG must be, byte for byte, what the core encodes from the session's doodle.
        EXPECT_TRUE(readBytes("out.png") == encodeDoodlePng(session.doodle())) << command;
    }
}

TEST_F(VarnelCliTest, DrawWritesTextAsTheEditorDoes) {
    // The family draw uses when --font is not given; it is passed to the core, and given once on
    // the command line.
    const QString family = defaultDoodleTextFamily();
    const QString chinese = QStringLiteral("涂鸦 Ash");
    // The whole doodle is filled with paper first, so the expected doodle can start empty. Then
    // come three texts that differ in size, boldness, font and colour, two of them placed partly
    // off the doodle.
    const QStringList operations = {
        "--color",
        "paper",
        "--fill-rect",
        "0,0,191,63",
        "--color",
        "ink",
        "--text",
        chinese,
        "--at",
        "3,4",
        "--size",
        "16",
        "--bold",
        // A value that looks like an option is the text, not the option.
        "--text",
        "--invert",
        "--at=150,-3",
        "--font",
        family,
        "--color",
        "paper",
        "--text",
        QStringLiteral("白"),
        "--at",
        "-4,40",
        "--size",
        "8",
    };
    // An all-paper doodle, matching the paper fill over the whole source.
    Doodle expected;
    drawMask(expected, renderDoodleText(chinese, {family, 16, true}), {3, 4}, 1);
    // No --size or --bold for this text: size 12, not bold.
    drawMask(expected, renderDoodleText(QStringLiteral("--invert"), {family, 12, false}), {150, -3}, 1);
    // Colour 0, as --color paper before it.
    drawMask(expected, renderDoodleText(QStringLiteral("白"), {family, 8, false}), {-4, 40}, 0);
    // Guards against a font that renders nothing, which would make the comparison prove nothing.
    ASSERT_GT(inkCountOf(expected), 100);

    const CliResult result = run(QStringList{"draw", path("doodle.bmp"), "-o", path("text.png")} + operations);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(drawnDoodle(path("text.png")), expected);
    // The same text and fonts always give the same pixels.
    ASSERT_EQ(run(QStringList{"draw", path("doodle.bmp"), "-o", path("again.png")} + operations).exitCode, 0);
    // Identical bytes from a second run.
    EXPECT_TRUE(readBytes("again.png") == readBytes("text.png"));
}

TEST_F(VarnelCliTest, DrawRefusesSourcesItCannotTakeAndWritesNothing) {
    // A snapshot of every file, to show that none of the refused runs below wrote anything.
    const std::map<std::string, Bytes> before = fileContents();

    // Sources it cannot take: no save and no picture, a picture of another size.
    const CliResult notes = run({"draw", path("notes.png"), "-o", path("out.png")});
    EXPECT_EQ(notes.exitCode, 1);
    EXPECT_TRUE(notes.err.startsWith(
        QStringLiteral("此文件既不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的有效存档，也不是能打开的图片。\n") +
        path("notes.png")))
        << notes.err;
    const CliResult wide = run({"draw", path("wide.png"), "-o", path("out.png")});
    EXPECT_EQ(wide.exitCode, 1);
    EXPECT_TRUE(wide.err.contains(QStringLiteral("涂鸦图片须为 192 × 64 像素，而此图片为 200 × 64 像素。")))
        << wide.err;
    // An output that is the source is refused with status 1.
    EXPECT_EQ(run({"draw", path("doodle.bmp"), "-o", path("doodle.bmp"), "--invert"}).exitCode, 1);
    EXPECT_TRUE(fileContents() == before);

    const CliResult help = run({"draw", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("用法：varnel-cli draw SOURCE -o OUT.bmp [操作]…\n"))) << help.out;
    // Every operation, and the PNG output, must appear in draw's help.
    for (const char* option : {"--line", "--rect", "--fill-rect", "--fill", "--invert", "--flip-h", "--flip-v",
                               "--shift", "--text", "--at", "--font", "--size", "--bold", "--color", ".png"}) {
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    }
    // draw is listed among the commands in the main help.
    EXPECT_TRUE(run({"--help"}).out.contains(QStringLiteral("  draw      ")));
}

TEST_F(VarnelCliTest, EveryCommandStoresAPngForAPngName) {
    // An upper-case .PNG still gives PNG bytes equal to the core's encoder.
    ASSERT_EQ(run({"read", path("b2w2.sav"), "-o", path("read.PNG")}).exitCode, 0);
    EXPECT_TRUE(readBytes("read.PNG") == encodeDoodlePng(testDoodle()));
    // With both thresholds at 384, doodle.bmp's ink (383) is below and its paper (384) is not, so
    // the test doodle comes back exactly.
    ASSERT_EQ(run({"convert", path("doodle.bmp"), "-o", path("convert.png"), "--low", "384", "--high", "384"}).exitCode,
              0);
    EXPECT_TRUE(readBytes("convert.png") == encodeDoodlePng(testDoodle()));
    // Another program reads it as one bit a pixel.
    QImageReader reader(path("read.PNG"));
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // One bit per pixel, as Qt reads it.
    EXPECT_EQ(reader.read().depth(), 1);
}

TEST_F(VarnelCliTest, ExitStatuses) {
    // One flipped byte in a block of the second copy; check must end with 1 even though the first
    // copy is fine.
    Bytes damaged = readBytes("bw.sav");
    damaged[0x24000 + 0x1D900] ^= 0x01;  // a block of the second copy
    writeBytes("damaged.sav", damaged);
    // A separate copy for the write cut short, so b2w2.sav stays whole for the other cases.
    writeBytes("cut.sav", readBytes("b2w2.sav"));
    const QString out = path("out.bmp");
    const QString doodle = path("doodle.bmp");
    // Each case has its arguments, a file size limit (0 for none) and the expected status: 0 for
    // success, 1 for a refusal or failure at run time, 2 for a usage error, 3 for a save written
    // only in part.
    const struct {
        QStringList arguments;
        long long fileSizeLimit;
        int status;
    } cases[] = {
        {{"read", path("b2w2.sav"), "-o", out}, 0, 0},
        {{"read", path("notes.png"), "-o", out}, 0, 1},  // no save
        {{"read", path("notes.png"), "-o", out, "--force"}, 0, 0},
        {{"read", path("b2w2.sav"), "-o", path("b2w2.sav")}, 0, 1},  // the output is the input
        {{"read", path("missing.sav"), "-o", out}, 0, 1},
        {{"read", path("b2w2.sav")}, 0, 2},
        {{"convert", path("square.png"), "-o", out}, 0, 0},
        {{"convert", path("square.png"), "-o", path("square.png")}, 0, 1},
        {{"convert", path("square.png"), "-o", out, "--zoom", "300"}, 0, 2},
        {{"check", path("bw.sav")}, 0, 0},
        {{"check", path("damaged.sav")}, 0, 1},  // a checksum of the second copy fails
        {{"check", path("notes.png")}, 0, 1},
        {{"write", path("bw.sav"), "--doodle", doodle}, 0, 0},
        {{"write", path("bw.sav"), "--doodle", doodle, "--game", "b2w2"}, 0, 1},  // the other pair
        {{"write", path("notes.png"), "--doodle", doodle}, 0, 1},
        {{"write", path("b2w2.sav"), "--doodle", doodle}, 0x30000, 1},                // no room for the backup
        {{"write", path("cut.sav"), "--doodle", doodle, "--no-backup"}, 0x30000, 3},  // the second copy fails
        {{"write", path("bw.sav")}, 0, 2},
        {{"paint"}, 0, 2},
    };
    for (const auto& c : cases) {
        // Cases that need the size limit are skipped where it cannot be set.
        if (c.fileSizeLimit > 0 && !testing::kCanLimitFileSize) continue;
        const CliResult result = run(c.arguments, c.fileSizeLimit);
        EXPECT_EQ(result.exitCode, c.status) << c.arguments.join(QLatin1Char(' ')) << "\n" << result.err;
    }
}

#ifdef _WIN32
// NTFS takes names that are no valid UTF-16, with an unpaired surrogate; the
// messages show U+FFFD in its place. (Wine makes no such file: the name of a
// missing one goes through the same message.)
TEST_F(VarnelCliTest, ANameWithAnUnpairedSurrogateIsShownNotFatal) {
    // U+D800 on its own, an unpaired surrogate, in the middle of the name.
    const CliResult result = run({"check", path("s") + QChar(0xD800) + QStringLiteral(".sav")});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    // Only the first line of the Missing reason, which does not hold the file name.
    EXPECT_TRUE(result.err.startsWith(reason(FileErrorKind::Missing, QString()).section(QLatin1Char('\n'), 0, 0)))
        << result.err;
    // The name is shown with U+FFFD where the surrogate was.
    EXPECT_TRUE(result.err.contains(QStringLiteral("s\uFFFD.sav"))) << result.err;
}
#endif

#ifndef _WIN32
// Linux file names are bytes: a name that is not UTF-8 reaches the file as
// given, in every command and in every form of an option.
TEST_F(VarnelCliTest, FileNamesThatAreNotUtf8ReachTheFileUnchanged) {
    // Raw std::string paths joined by hand, since a QString could not keep these bytes as they
    // are.
    const std::string dir = m_dir.path().toStdString() + "/";
    const std::string picture = dir + "square\xE9.png";  // é in Latin-1
    const std::string doodle = dir + "\xFF\xFE doodle.bmp";
    const std::string save = dir + "game\xE9.sav";
    const std::string out = dir + "out\xE9\xED\xA0\x80.bmp";  // and a surrogate, which UTF-8 never holds
    const std::string chinese = dir + "涂鸦.bmp";
    // Copies of the fixture's files under the raw names.
    fs::copy_file(fsPath("square.png"), fs::path(picture));
    fs::copy_file(fsPath("doodle.bmp"), fs::path(doodle));
    fs::copy_file(fsPath("bw.sav"), fs::path(save));

    const struct {
        std::vector<std::string> arguments;
        std::string printed;  // the line on standard output before the file
        std::string file;
    } cases[] = {
        {{"convert", picture, "-o", out}, "成功导出图片！", out},
        {{"convert", picture, "--output=" + chinese}, "成功导出图片！", chinese},
        {{"read", save, "-o", out}, "成功导出图片！", out},
        {{"write", save, "--doodle", doodle}, "已成功导入！", save},
        {{"write", save, "--picture", picture}, "已成功导入！", save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.file);
        const testing::RawCliResult result = runRaw(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // After the backup's name, for a write.
        EXPECT_NE(result.out.find(c.printed + "\n" + c.file + "\n"), std::string::npos) << result.out;
        // The output exists under exactly the bytes given, and the line before it in standard
        // output is that same raw name.
        EXPECT_TRUE(fs::is_regular_file(fs::path(c.file)));
    }
    const testing::RawCliResult checked = runRaw({"check", save});
    EXPECT_EQ(checked.exitCode, 0);
    // rfind from position 0 matches only at the start: the check report begins with the raw save
    // name and the game.
    EXPECT_EQ(checked.out.rfind(save + "\n游戏：黑/白\n", 0), 0u) << checked.out;

    const std::string missing = dir + "missing\xE9.png";
    const testing::RawCliResult refused = runRaw({"convert", missing, "-o", out});
    EXPECT_EQ(refused.exitCode, 1);
    // The missing file's raw name appears both in the open failure and in the file layer's reason.
    EXPECT_EQ(refused.err.rfind("未能打开图片！\n" + missing + "\n文件或文件夹不存在：\n" + missing + "\n", 0), 0u)
        << refused.err;

    // Nothing was written under a name the bytes were changed into.
    for (const auto& entry : fs::directory_iterator(fs::path(dir))) {
        // EF BF BD is U+FFFD in UTF-8; a name that had been decoded and encoded again would
        // contain it.
        EXPECT_EQ(entry.path().filename().string().find("\xEF\xBF\xBD"), std::string::npos);
    }
    // QTemporaryDir cannot remove what Qt cannot name.
    for (const std::string& file : {picture, doodle, save, out}) fs::remove(fs::path(file));
    // Backups named after the raw save name go as well.
    fs::remove_all(backupFolder());
}

// A picture within the memory budget for which the machine has too little
// memory is a picture that cannot be opened: nothing written, no success
// told. The limit is the test's own, set on varnel-cli's address space.
TEST_F(VarnelCliTest, APictureThatCannotBeHeldIsNotOpenedAndNothingIsWritten) {
#ifdef VARNEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit allows";
#endif
    // 8000 x 8000 in 8-bit run-length: a file of a few bytes, 64 MB decoded,
    // 256 MB more as held 32-bit pixels.
    Bytes big(14 + 40 + 4 * 256);
    // Stores a 32-bit value little-endian into the header.
    const auto put32 = [&big](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) big[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    // BMP layout: a 14-byte file header, a 40-byte info header, then a 256-entry palette of 4
    // bytes each, left zero.
    big[0] = 'B';
    big[1] = 'M';
    // The offset of the pixel data: right after the palette.
    put32(10, static_cast<std::uint32_t>(big.size()));
    put32(14, 40);
    // 8000 x 8000 pixels, one plane, 8 bits per pixel.
    put32(18, 8000);
    put32(22, 8000);
    big[26] = 1;
    big[28] = 8;
    put32(30, 1);  // BI_RLE8
    // The escape 0, 1 ends the bitmap at once, so the file holds no pixel runs at all.
    big.push_back(0);
    big.push_back(1);  // end of the picture
    // The file size, rewritten now that the two end bytes are in.
    put32(2, static_cast<std::uint32_t>(big.size()));
    writeBytes("big.bmp", big);
    const std::string bigPath = fsPath("big.bmp").string();
    const std::string out = fsPath("out.bmp").string();

    // The least address space, to 8 MiB, in which a small picture converts
    // here: the libraries' share differs from machine to machine.
    rlim_t low = 8 << 20;
    // A binary search between 8 MiB and 2 GiB for the least address space in which the small
    // square still converts; high stays a limit that works.
    rlim_t high = rlim_t{2} << 30;
    ASSERT_EQ(runRaw({"convert", fsPath("square.png").string(), "-o", out}, high).exitCode, 0);
    while (high - low > (8 << 20)) {
        // The midpoint, computed without adding low and high.
        const rlim_t middle = low + (high - low) / 2;
        const bool converts = runRaw({"convert", fsPath("square.png").string(), "-o", out}, middle).exitCode == 0;
        (converts ? high : low) = middle;
    }
    fs::remove(fsPath("out.bmp"));
    // Room for the decoded picture, not for the held one.
    const rlim_t limit = high + (160 << 20);

    const Bytes save = readBytes("b2w2.sav");
    const std::vector<std::string> commands[] = {
        {"convert", bigPath, "-o", out},
        {"write", fsPath("b2w2.sav").string(), "--picture", bigPath},
    };
    for (const auto& arguments : commands) {
        SCOPED_TRACE(arguments.front());
        // The limit is 160 MiB above that minimum: room for the 64 MB of decoded pixels, but not
        // for the 256 MB more that 32-bit pixels take.
        const testing::RawCliResult result = runRaw(arguments, limit);
        // Too little memory is reported as a picture that cannot be opened, with status 1.
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
        const std::string message = "未能打开图片！\n" + bigPath + "\n";
        EXPECT_TRUE(result.err.ends_with(message)) << result.err;
        EXPECT_FALSE(fs::exists(fsPath("out.bmp")));
        EXPECT_TRUE(readBytes("b2w2.sav") == save);
    }
    // With the memory it needs, the same picture converts.
    EXPECT_EQ(runRaw({"convert", bigPath, "-o", out}).exitCode, 0);
}

// A text of any length is drawn in little memory, as far as it can be seen;
// a text for which there is no memory is an error, and nothing is written.
TEST_F(VarnelCliTest, DrawWritesALongTextInLittleMemory) {
#ifdef VARNEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit allows";
#endif
    const std::string source = fsPath("doodle.bmp").string();
    const std::string out = fsPath("text.png").string();
    // Draws the text at size 64, at the given place, under the given address limit.
    const auto draw = [&](const std::string& text, const char* at, rlim_t limit) {
        return runRaw({"draw", source, "-o", out, "--text", text, "--at", at, "--size", "64"}, limit);
    };
    // 130000 characters at 64 pixels, which written whole take gigabytes,
    // within a gigabyte.
    const std::string line(130000, 'W');
    // 130000 characters under a 1 GiB limit must succeed.
    const testing::RawCliResult drawn = draw(line, "-20,2", rlim_t{1} << 30);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    Doodle expected = testDoodle();
    // The expectation renders only the first 20 characters, so the comparison requires the rest of
    // the text to leave no ink on the doodle.
    drawMask(expected, renderDoodleText(QStringLiteral("W").repeated(20), {defaultDoodleTextFamily(), 64, false}),
             {-20, 2}, 1);
    // The visible part must add ink, or the comparison would prove nothing.
    ASSERT_GT(inkCountOf(expected), inkCountOf(testDoodle()));
    EXPECT_EQ(drawnDoodle(path("text.png")), expected);
    fs::remove(fsPath("text.png"));

    // The least address space, to 8 MiB, in which a short text is drawn
    // here; seen from far left a long one needs tens of megabytes more.
    rlim_t low = 8 << 20;
    // The same binary search as for the picture, with a one-character text at 0,0.
    rlim_t high = rlim_t{2} << 30;
    ASSERT_EQ(draw("W", "0,0", high).exitCode, 0);
    while (high - low > (8 << 20)) {
        const rlim_t middle = low + (high - low) / 2;
        (draw("W", "0,0", middle).exitCode == 0 ? high : low) = middle;
    }
    // The output of the search runs is removed, so the snapshot has no text.png.
    fs::remove(fsPath("text.png"));
    const std::map<std::string, Bytes> before = fileContents();
    // 5000 characters placed 100000 pixels to the left, with 8 MiB over that minimum. The program
    // must refuse with exactly the out-of-memory text and write nothing.
    const testing::RawCliResult refused = draw(std::string(5000, 'W'), "-100000,0", high + (8 << 20));
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_EQ(refused.err, "内存不足，无法写出这段文字。\n");
    EXPECT_TRUE(refused.out.empty()) << refused.out;
    EXPECT_TRUE(fileContents() == before);
}
#endif

TEST_F(VarnelCliTest, DrawWritesThePixelFontAsTheCoreDoes) {
    // Four pixel-font texts: --font pixel given before and after --size, sizes 8, 12 and 16, one
    // bold, one in paper, placed far right and far left.
    const QString text = QStringLiteral("小智 Lv.99");
    // --font pixel before --size and after it, bold, far right and far left.
    const QStringList operations = {
        "--text", text,     "--at",   "3,2",     "--font", "pixel",  "--size", "8",    "--text", text,     "--at",
        "150,20", "--size", "12",     "--font",  "pixel",  "--text", text,     "--at", "-4,40",  "--font", "pixel",
        "--size", "16",     "--bold", "--color", "paper",  "--text", "Lv",     "--at", "8,44",   "--font", "pixel"};
    Doodle expected = testDoodle();
    const std::string utf8 = text.toStdString();
    // renderPixelText takes the UTF-8 bytes and the size; the bold call below also passes INT_MAX
    // before its bold flag.
    drawMask(expected, renderPixelText(utf8, 8), {3, 2}, 1);
    drawMask(expected, renderPixelText(utf8, 12), {150, 20}, 1);
    drawMask(expected, renderPixelText(utf8, 16, INT_MAX, true), {-4, 40}, 1);
    // No --size for Lv: the pixel font is at size 12 here, drawn in paper.
    drawMask(expected, renderPixelText("Lv", 12), {8, 44}, 0);
    const CliResult result = run(QStringList{"draw", path("doodle.bmp"), "-o", path("pixel.png")} + operations);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(drawnDoodle(path("pixel.png")), expected);

    const CliResult otherSize = run({"draw", path("doodle.bmp"), "-o", path("other.png"), "--text", "a", "--at", "0,0",
                                     "--font", "pixel", "--size", "10"});
    // Size 10 is not one of the pixel font's sizes (8, 12 and 16): a usage error with status 2,
    // and no output file.
    EXPECT_EQ(otherSize.exitCode, 2);
    EXPECT_TRUE(otherSize.err.contains(QStringLiteral("像素字体的大小须为 8、12 或 16 像素，而不是 10。")))
        << otherSize.err;
    EXPECT_FALSE(QFile::exists(path("other.png")));
}

}  // namespace
// Both programs tell their version without a window or a display.
// varnel-cli speaks the language VARNEL_LANGUAGE names, on every system;
// without it, Chinese where the system's language is Chinese or none is set,
// and English for every other language. Qt's own texts (the parser's)
// follow, and texts the core composes come out whole in the language chosen.
TEST_F(VarnelCliTest, SpeaksTheLanguageChosen) {
    // A black/white save for the refusal below.
    writeBytes("bw.sav", testing::makeSyntheticSave(GamePair::BlackWhite));
    // Runs with VARNEL_LANGUAGE and the system locale set; the locale defaults to C.
    const auto runIn = [this](const QStringList& arguments, const char* language, const char* systemLocale = "C") {
        testing::CliSetting setting;
        setting.dataHome = dataHome();
        setting.language = QString::fromLatin1(language);
        setting.systemLocale = QString::fromLatin1(systemLocale);
        return runCli(arguments, setting);
    };
    struct Case {
        const char* language;  // VARNEL_LANGUAGE
        const char* systemLocale;
        bool chinese;
    };
    // When VARNEL_LANGUAGE is set, it wins over any system locale.
    std::vector<Case> cases = {
        {"zh", "en_US.UTF-8", true},    {"en", "zh_CN.UTF-8", false}, {"en", "C.UTF-8", false},
        {"zh_CN", "de_DE.UTF-8", true}, {"en_GB", "", false},
    };
#ifndef _WIN32
    // Windows takes its language from Windows itself, not from LANG.
    for (const auto& [systemLocale, chinese] :
         std::initializer_list<std::pair<const char*, bool>>{{"zh_CN.UTF-8", true},
                                                             {"zh_TW.UTF-8", true},
                                                             {"zh_CN", true},
                                                             {"C", true},
                                                             {"C.UTF-8", true},
                                                             {"POSIX", true},
                                                             {"", true},
                                                             {"en_US.UTF-8", false},
                                                             {"de_DE.UTF-8", false},
                                                             {"fr_FR", false}}) {
        // With no VARNEL_LANGUAGE, Chinese locales and C, POSIX and an empty locale give Chinese;
        // the other locales give English.
        cases.push_back({"", systemLocale, chinese});
    }
#endif
    for (const Case& c : cases) {
        const std::string name = std::string(c.language) + " " + c.systemLocale;
        const CliResult help = runIn({"--help"}, c.language, c.systemLocale);
        EXPECT_EQ(help.exitCode, 0) << name;
        // The help starts with the usage word of exactly one language.
        EXPECT_EQ(help.out.startsWith(QStringLiteral("用法：")), c.chinese) << name << help.out;
        EXPECT_EQ(help.out.startsWith(QStringLiteral("Usage: ")), !c.chinese) << name << help.out;

        const CliResult unknown = runIn({"check", "--colour"}, c.language, c.systemLocale);
        EXPECT_EQ(unknown.exitCode, 2) << name;
        // Qt's parser message for an unknown option is in English only when English is chosen.
        EXPECT_EQ(unknown.err.contains(QStringLiteral("Unknown option")), !c.chinese) << name << unknown.err;

        const CliResult refused = runIn({"write", path("bw.sav"), "--picture", path("square.png"), "--game", "b2w2"},
                                        c.language, c.systemLocale);
        EXPECT_EQ(refused.exitCode, 1) << name;
        const QString why =
            c.chinese
                ? QStringLiteral("此存档属于“黑/白”，与所选的“黑2/白2”不符。请改用 --game bw 后再试。存档未被修改。")
                : QStringLiteral(
                      "This save belongs to “Black/White”, not to the selected “Black 2/White 2”. "
                      "Use --game bw instead and try again. The save was not changed.");
        // The whole refusal, composed by the core, in the chosen language.
        EXPECT_EQ(refused.err, why + QLatin1Char('\n') + path("bw.sav") + QLatin1Char('\n')) << name;
    }

    // In English, no command's help or refusal keeps a Chinese text behind.
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    const std::vector<QStringList> english = {
        {"read", "--help"},
        {"convert", "--help"},
        {"write", "--help"},
        {"check", "--help"},
        {"draw", "--help"},
        {"convert", path("square.png"), "-o", path("out.bmp"), "--method", "sharpest"},
        {"draw", path("bw.sav"), "-o", path("out.bmp"), "--color", "red"},
        {"draw", path("bw.sav"), "-o", path("out.bmp"), "--fill", "500,0"},
    };
    for (const QStringList& arguments : english) {
        const CliResult result = runIn(arguments, "en");
        // Ranges for CJK punctuation, the unified ideographs and full-width forms; any match in
        // English output counts as Chinese left behind.
        EXPECT_FALSE(chinese.match(result.out + result.err).hasMatch())
            << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
            << (result.out + result.err).toStdString();
    }

    // A file error names its reason in the language chosen, and the file.
    const CliResult missing = runIn({"check", path("missing.sav")}, "en");
    EXPECT_EQ(missing.exitCode, 1);
    // The English reason for a missing file, then its path.
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("The file or folder does not exist:\n") + path("missing.sav")))
        << missing.err;
}

// Both programs, the windowed one included, answer --version with their name and the build's
// project version on standard output, with status 0 and empty standard error.
TEST(Version, BothProgramsPrintTheProjectVersion) {
    const struct {
        QString program;
        QString expected;
    } cases[] = {
        {QStringLiteral(VARNEL_CLI), QStringLiteral("varnel-cli " VARNEL_PROJECT_VERSION "\n")},
        {QStringLiteral(VARNEL_WINDOW_PROGRAM), QStringLiteral("varnel " VARNEL_PROJECT_VERSION "\n")},
    };
    for (const auto& c : cases) {
        const testing::CliResult result = testing::runProgram(c.program, {QStringLiteral("--version")});
        EXPECT_EQ(result.exitCode, 0) << c.program.toStdString();
        EXPECT_EQ(result.out, c.expected);
        EXPECT_EQ(result.err, QString());
    }
}

}  // namespace varnel

int main(int argc, char** argv) {
    // Image format plugins (JPEG) are found through the application; fonts,
    // to work out the pixels of text as draw does, need a QGuiApplication,
    // on the platform draw has: offscreen, which needs no display, except on
    // Windows, whose own platform draws text with the system's fonts.
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Created before the tests run, for the in-process conversions and text rendering. It takes
    // argc by reference, so GoogleTest sees what the application leaves.
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
