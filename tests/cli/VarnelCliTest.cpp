#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveWriter.hpp"
#include "support/CliProcess.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

// For the failure messages of the tests.
std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace varnel {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
using testing::CliResult;
using testing::RunCli;

using testing::TestDoodle;

const QString kCannotOpenFile = QStringLiteral("未能打开文件！此文件可能正在被其它程序使用！");
const QString kCannotOpenPicture = QStringLiteral("未能打开图片！");
const QString kNotASave =
    QStringLiteral("此文件不是有效的黑/白或黑2/白2存档（可能已损坏或格式不同）。");

// The doodle as a picture in colours just either side of the ink rule:
// R + G + B is 383 for ink and 384 for paper.
QImage DoodlePicture(const Doodle& doodle, int width = kDoodleWidth) {
    QImage image(width, kDoodleHeight, QImage::Format_RGB32);
    for (int y = 0; y < kDoodleHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ink = x < kDoodleWidth && doodle.IsInk(x, y);
            image.setPixel(x, y, ink ? qRgb(127, 128, 128) : qRgb(128, 128, 128));
        }
    }
    return image;
}

// What a picture that is one 10 x 10 black square gives, by the rule: ink in
// the columns left to right - 1 and the rows top to bottom - 1, paper around.
Doodle InkRectangle(int left, int top, int right, int bottom) {
    Doodle doodle;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) doodle.at(x, y) = 1;
    }
    return doodle;
}

Bytes SaveHolding(GamePair pair, const Doodle& doodle) {
    Bytes save = testing::MakeSyntheticSave(pair, 7);
    testing::MemoryFile file(save);
    WriteDoodleToSave(file, doodle, pair);
    return save;
}

class VarnelCliTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;

    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    fs::path FsPath(const char* name) const { return fs::path(Path(name).toStdString()); }

    void WriteBytes(const char* name, const Bytes& bytes) const {
        std::ofstream out(FsPath(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadBytes(const char* name) const {
        std::ifstream in(FsPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::set<std::string> FileNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.path().toStdString())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The doodle a BMP file shows, read by Qt's reader, not Varnel's code.
    static Doodle DoodleOf(const QString& bitmap) {
        QFile file(bitmap);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(30);
        EXPECT_TRUE(header.startsWith("BM"));
        EXPECT_EQ(header.size() == 30 ? header[28] : 0, 24);  // bits per pixel
        const QImage image(bitmap, "BMP");
        EXPECT_EQ(image.size(), QSize(kDoodleWidth, kDoodleHeight));
        Doodle doodle;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QRgb pixel = image.pixel(x, y);
                EXPECT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << ", " << y;
                doodle.at(x, y) = pixel == qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        return doodle;
    }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        WriteBytes("b2w2.sav", SaveHolding(GamePair::BlackWhite2, TestDoodle()));
        WriteBytes("bw.sav", SaveHolding(GamePair::BlackWhite, TestDoodle()));
        QImage square(10, 10, QImage::Format_RGB32);
        square.fill(Qt::black);
        ASSERT_TRUE(square.save(Path("square.png")));
        ASSERT_TRUE(square.save(Path("square.bmp")));
        ASSERT_TRUE(square.save(Path("square.jpg")));
        ASSERT_TRUE(DoodlePicture(TestDoodle()).save(Path("doodle.bmp")));
        ASSERT_TRUE(DoodlePicture(TestDoodle(), 200).save(Path("wide.png")));
        WriteBytes("notes.png", {'h', 'e', 'l', 'l', 'o'});
    }
};

TEST_F(VarnelCliTest, UsageErrorsEndWithTwoAndTouchNothing) {
    const QString save = Path("b2w2.sav");
    const QString picture = Path("square.png");
    const QString out = Path("out.bmp");
    const QStringList convert = {QStringLiteral("convert"), picture, QStringLiteral("-o"), out};
    const QStringList write = {QStringLiteral("write"), save, QStringLiteral("--picture"), picture};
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
        {convert + QStringList{"--low", "769"}, QStringLiteral("--low 须为 0 到 768 的整数，而不是“769”。")},
        {convert + QStringList{"--low", "-1"}, QStringLiteral("--low 须为 0 到 768 的整数")},
        {convert + QStringList{"--high", "12.5"}, QStringLiteral("--high 须为 0 到 768 的整数")},
        {convert + QStringList{"--low", "600"}, QStringLiteral("亮度阀值下限 600 大于上限 512。")},
        {convert + QStringList{"--low", "300", "--high", "299"}, QStringLiteral("亮度阀值下限 300 大于上限 299。")},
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
        {{QStringLiteral("write"), save}, QStringLiteral("须给出 --doodle 或 --picture 之一。")},
        {write + QStringList{"--doodle", Path("doodle.bmp")}, QStringLiteral("须给出 --doodle 或 --picture 之一。")},
        {{QStringLiteral("write"), save, QStringLiteral("--doodle"), Path("doodle.bmp"), QStringLiteral("--low"),
          QStringLiteral("3")},
         QStringLiteral("转换选项只能与 --picture 同用。")},
        {write + QStringList{"--game", "bw2"}, QStringLiteral("--game 须为 b2w2、bw 或 auto，而不是“bw2”。")},
        {write + QStringList{"--zoom", "-1"}, QStringLiteral("--zoom 须为 0 到 200 的整数")},
        {{QStringLiteral("check")}, QStringLiteral("缺少参数：SAVE。")},
    };
    const Bytes saveBefore = ReadBytes("b2w2.sav");
    const std::set<std::string> filesBefore = FileNames();
    for (const auto& c : cases) {
        const QString command = c.arguments.join(QLatin1Char(' '));
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << command;
        EXPECT_TRUE(result.out.isEmpty()) << command;
        EXPECT_TRUE(result.err.contains(c.says)) << command << "\n" << result.err;
        // Pointed to the help of the command, or shown the list of commands.
        EXPECT_TRUE(result.err.contains(QStringLiteral("--help"))) << command;
    }
    EXPECT_EQ(ReadBytes("b2w2.sav"), saveBefore);
    EXPECT_EQ(FileNames(), filesBefore);
}

TEST_F(VarnelCliTest, EachCommandHasItsHelp) {
    const struct {
        QStringList arguments;
        QString usage;
    } cases[] = {
        {{QStringLiteral("--help")}, QStringLiteral("用法：varnel-cli 命令 [参数]\n")},
        {{QStringLiteral("-h")}, QStringLiteral("用法：varnel-cli 命令 [参数]\n")},
        {{QStringLiteral("read"), QStringLiteral("--help")}, QStringLiteral("用法：varnel-cli read SAVE -o OUT.bmp\n")},
        {{QStringLiteral("convert"), QStringLiteral("-h")},
         QStringLiteral("用法：varnel-cli convert PICTURE -o OUT.bmp [--low N] [--high N] [--zoom POS | --scale F] "
                        "[--offset X,Y]\n")},
        // Help wins over what else the line lacks.
        {{QStringLiteral("write"), QStringLiteral("--help")}, QStringLiteral("用法：varnel-cli write SAVE (--doodle")},
        {{QStringLiteral("check"), QStringLiteral("x.sav"), QStringLiteral("--help")},
         QStringLiteral("用法：varnel-cli check SAVE\n")},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments.join(QLatin1Char(' '));
        EXPECT_TRUE(result.out.startsWith(c.usage)) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty());
    }
    const QString write = RunCli({QStringLiteral("write"), QStringLiteral("--help")}).out;
    for (const char* option : {"--doodle", "--picture", "--low", "--high", "--zoom", "--scale", "--offset", "--game"}) {
        EXPECT_TRUE(write.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_FALSE(write.contains(QStringLiteral("--help-all")));
}

TEST_F(VarnelCliTest, ReadStoresTheDoodleOfASaveOfEitherPair) {
    Bytes shortFile = ReadBytes("bw.sav");
    shortFile.resize(0x1C100 + 768);  // tile rows 0 to 3 only
    WriteBytes("short.sav", shortFile);
    ASSERT_TRUE(QImage(Path("square.png")).save(Path("older.bmp")));

    const struct {
        const char* save;
        const char* bitmap;
        int inkRows;  // rows taken from the save; the rest is paper
    } cases[] = {
        {"b2w2.sav", "b2w2.bmp", 64},
        {"bw.sav", "older.bmp", 64},  // replaces a file there
        {"short.sav", "short.bmp", 32},
    };
    for (const auto& c : cases) {
        const Bytes save = ReadBytes(c.save);
        const CliResult result =
            RunCli({QStringLiteral("read"), Path(c.save), QStringLiteral("-o"), Path(c.bitmap)});
        EXPECT_EQ(result.exitCode, 0) << c.save << result.err.toStdString();
        EXPECT_EQ(result.out, QStringLiteral("成功导出图片！\n") + Path(c.bitmap) + QLatin1Char('\n'));
        Doodle expected = TestDoodle();
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = c.inkRows; y < kDoodleHeight; ++y) expected.at(x, y) = 0;
        }
        EXPECT_TRUE(DoodleOf(Path(c.bitmap)) == expected) << c.save;
        EXPECT_EQ(ReadBytes(c.save), save);
    }
}

TEST_F(VarnelCliTest, ARefusedReadOrConvertLeavesEveryFileAsItWas) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.sav")));
    ASSERT_TRUE(QImage(Path("square.png")).save(Path("readonly.bmp")));
    fs::permissions(FsPath("readonly.bmp"), fs::perms::owner_read | fs::perms::group_read);
    const auto held = OpenExistingFile(FsPath("bw.sav"), FileAccess::Read);
    ASSERT_NE(held, nullptr);

    const QString out = Path("out.bmp");
    const struct {
        QStringList arguments;
        QString message;
        QString file;
    } cases[] = {
        {{"read", Path("missing.sav"), "-o", out}, kCannotOpenFile, Path("missing.sav")},
        {{"read", Path("folder.sav"), "-o", out}, kCannotOpenFile, Path("folder.sav")},
        {{"read", Path("bw.sav"), "-o", out}, kCannotOpenFile, Path("bw.sav")},  // held by another program
        {{"read", Path("b2w2.sav"), "-o", Path("no folder/out.bmp")}, QStringLiteral("导出图片失败！"),
         Path("no folder/out.bmp")},
        {{"read", Path("b2w2.sav"), "-o", Path("readonly.bmp")}, QStringLiteral("导出图片失败！"), Path("readonly.bmp")},
        {{"read", Path("b2w2.sav"), "-o", Path("folder.sav")}, QStringLiteral("导出图片失败！"), Path("folder.sav")},
        {{"convert", Path("notes.png"), "-o", out}, kCannotOpenPicture, Path("notes.png")},
        {{"convert", Path("missing.png"), "-o", out}, kCannotOpenPicture, Path("missing.png")},
        {{"convert", Path("square.png"), "-o", Path("readonly.bmp")}, QStringLiteral("导出图片失败！"),
         Path("readonly.bmp")},
    };
    const Bytes readonlyBefore = ReadBytes("readonly.bmp");
    const std::set<std::string> filesBefore = FileNames();
    for (const auto& c : cases) {
        const QString command = c.arguments.join(QLatin1Char(' '));
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_TRUE(result.out.isEmpty()) << command;
        EXPECT_EQ(result.err, c.message + QLatin1Char('\n') + c.file + QLatin1Char('\n')) << command;
    }
    EXPECT_EQ(ReadBytes("readonly.bmp"), readonlyBefore);
    EXPECT_EQ(FileNames(), filesBefore);  // no output, and no new file left beside one
}

TEST_F(VarnelCliTest, ConvertFollowsTheRuleWithEachOption) {
    const struct {
        const char* picture;
        QStringList options;
        Doodle expected;
    } cases[] = {
        {"square.png", {}, InkRectangle(0, 0, 10, 10)},
        {"square.bmp", {}, InkRectangle(0, 0, 10, 10)},
        {"square.jpg", {}, InkRectangle(0, 0, 10, 10)},  // a format read through a plugin
        {"square.png", {"--offset=-5,-3"}, InkRectangle(5, 3, 15, 13)},
        {"square.png", {"--offset", "-5,-3"}, InkRectangle(5, 3, 15, 13)},
        {"square.png", {"--offset", "4,4"}, InkRectangle(0, 0, 6, 6)},  // moved left and up, cut at the edges
        {"square.png", {"--zoom", "200"}, InkRectangle(0, 0, 100, 64)},
        // Column 11 samples -0.9, which truncates toward zero: the picture's first column.
        {"square.png", {"--zoom", "200", "--offset", "-20,-10"}, InkRectangle(11, 1, 120, 64)},
        {"square.png", {"--scale", "0.5"}, InkRectangle(0, 0, 5, 5)},
        {"square.png", {"--scale", "2.5", "--low", "0", "--high", "0"}, InkRectangle(0, 0, 0, 0)},  // nothing is ink
        {"square.png", {"--low", "768", "--high", "768"}, InkRectangle(0, 0, 192, 64)},  // everything is
    };
    for (const auto& c : cases) {
        const QString command = c.options.join(QLatin1Char(' '));
        const CliResult result = RunCli(QStringList{"convert", Path(c.picture), "-o", Path("out.bmp")} + c.options);
        EXPECT_EQ(result.exitCode, 0) << c.picture << " " << command << result.err.toStdString();
        EXPECT_TRUE(DoodleOf(Path("out.bmp")) == c.expected) << c.picture << " " << command;
    }
    // Between the thresholds a checkerboard fixed to the doodle's grid: white outside the picture is 765.
    RunCli({"convert", Path("square.png"), "-o", Path("out.bmp"), "--low", "0", "--high", "766"});
    const Doodle checkerboard = DoodleOf(Path("out.bmp"));
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) ASSERT_EQ(checkerboard.at(x, y), (x + y) & 1) << x << ", " << y;
    }
}

TEST_F(VarnelCliTest, WriteThenCheckOnSavesOfBothPairs) {
    const struct {
        GamePair pair;
        const char* name;
        bool dsv;
        QStringList source;
        QString game;  // empty: the default, auto
        Doodle expected;
    } cases[] = {
        {GamePair::BlackWhite2, "黑2/白2", false, {"--doodle", Path("doodle.bmp")}, {}, TestDoodle()},
        {GamePair::BlackWhite, "黑/白", false, {"--doodle", Path("doodle.bmp")}, "auto", TestDoodle()},
        {GamePair::BlackWhite2, "黑2/白2", true, {"--picture", Path("square.png"), "--zoom", "200"}, "b2w2",
         InkRectangle(0, 0, 100, 64)},
        {GamePair::BlackWhite, "黑/白", true, {"--picture", Path("square.jpg"), "--offset=-3,-2"}, "bw",
         InkRectangle(3, 2, 13, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes original = testing::MakeSyntheticSave(c.pair, 11);
        if (c.dsv) original = testing::WithDsvFooter(original);
        WriteBytes("game.sav", original);
        QStringList arguments = QStringList{"write", Path("game.sav")} + c.source;
        if (!c.game.isEmpty()) arguments << "--game" << c.game;
        const CliResult written = RunCli(arguments);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_EQ(written.out, QStringLiteral("已成功导入！\n") + Path("game.sav") + QStringLiteral("\n游戏：") +
                                   QString::fromUtf8(c.name) + QLatin1Char('\n'));

        // Exactly what the window's writer makes of the save, every checksum holding.
        const Bytes bytes = ReadBytes("game.sav");
        Bytes expected = original;
        testing::MemoryFile file(expected);
        WriteDoodleToSave(file, c.expected, c.pair);
        EXPECT_TRUE(bytes == expected);
        EXPECT_EQ(testing::ChecksumFaults(bytes, c.pair), std::vector<std::string>{});

        const CliResult checked = RunCli({"check", Path("game.sav")});
        EXPECT_EQ(checked.exitCode, 0);
        EXPECT_TRUE(checked.out.startsWith(Path("game.sav") + QStringLiteral("\n游戏：") + QString::fromUtf8(c.name)))
            << checked.out.toStdString();
        EXPECT_TRUE(checked.out.endsWith(QStringLiteral("所有校验和都正确。\n"))) << checked.out.toStdString();
        EXPECT_EQ(checked.out.count(QStringLiteral("校验表：正确")), 2);

        RunCli({"read", Path("game.sav"), "-o", Path("back.bmp")});
        EXPECT_TRUE(DoodleOf(Path("back.bmp")) == c.expected);
    }
}

TEST_F(VarnelCliTest, ARefusedWriteLeavesTheSaveAsItWas) {
    const Bytes bw = testing::MakeSyntheticSave(GamePair::BlackWhite);
    const Bytes bw2 = testing::MakeSyntheticSave(GamePair::BlackWhite2);
    Bytes tooShort = bw2;
    tooShort.resize(0x4BFA3);
    // The black/white table checksum made to hold inside a black/white 2 save.
    Bytes both = bw2;
    both[0x23F9A] = static_cast<std::uint8_t>(testing::Crc16Bitwise(&both[0x23F00], 140));
    both[0x23F9B] = static_cast<std::uint8_t>(testing::Crc16Bitwise(&both[0x23F00], 140) >> 8);
    const QString unchanged = QStringLiteral("存档未被修改。");
    const QString square = Path("square.png");

    const struct {
        const char* what;
        Bytes save;
        QStringList options;
        QString message;
        QString file;  // empty: the save
    } cases[] = {
        {"black/white save as black/white 2", bw, {"--picture", square, "--game", "b2w2"},
         QStringLiteral("此存档属于“黑/白”，与所选的“黑2/白2”不符。请改用 --game bw 后再试。") + unchanged, {}},
        {"black/white 2 save as black/white", bw2, {"--picture", square, "--game", "bw"},
         QStringLiteral("此存档属于“黑2/白2”，与所选的“黑/白”不符。请改用 --game b2w2 后再试。") + unchanged, {}},
        {"all 0xFF", Bytes(0x80000, 0xFF), {"--picture", square}, kNotASave + unchanged, {}},
        {"all 0xFF as black/white", Bytes(0x80000, 0xFF), {"--picture", square, "--game", "bw"},
         kNotASave + unchanged, {}},
        {"one byte too short", tooShort, {"--picture", square, "--game", "b2w2"}, kNotASave + unchanged, {}},
        {"one byte too short, auto", tooShort, {"--picture", square}, kNotASave + unchanged, {}},
        {"a table of each pair holds", both, {"--picture", square},
         QStringLiteral("此文件的校验表对两对游戏都成立，无法判断它属于哪一对。请用 --game 指定后再试。") + unchanged, {}},
        {"doodle of the wrong size", bw2, {"--doodle", Path("wide.png")},
         QStringLiteral("涂鸦图片须为 192 × 64 像素，而此图片为 200 × 64 像素。"), Path("wide.png")},
        {"doodle that is no picture", bw2, {"--doodle", Path("notes.png")}, kCannotOpenPicture, Path("notes.png")},
        {"picture that is missing", bw2, {"--picture", Path("missing.png")}, kCannotOpenPicture,
         Path("missing.png")},
    };
    for (const auto& c : cases) {
        WriteBytes("refused.sav", c.save);
        const CliResult result = RunCli(QStringList{"write", Path("refused.sav")} + c.options);
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_TRUE(result.out.isEmpty()) << c.what;
        const QString file = c.file.isEmpty() ? Path("refused.sav") : c.file;
        EXPECT_EQ(result.err, c.message + QLatin1Char('\n') + file + QLatin1Char('\n')) << c.what;
        EXPECT_TRUE(ReadBytes("refused.sav") == c.save) << c.what;
    }

    // A save that cannot be opened for writing: read-only, held by another program, missing.
    WriteBytes("readonly.sav", bw2);
    fs::permissions(FsPath("readonly.sav"), fs::perms::owner_read | fs::perms::group_read);
    WriteBytes("held.sav", bw2);
    const auto held = OpenExistingFile(FsPath("held.sav"), FileAccess::Read);
    ASSERT_NE(held, nullptr);
    for (const char* name : {"readonly.sav", "held.sav", "missing.sav"}) {
        const CliResult result = RunCli({"write", Path(name), "--doodle", Path("doodle.bmp")});
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_EQ(result.err, kCannotOpenFile + QLatin1Char('\n') + Path(name) + QLatin1Char('\n')) << name;
    }
    EXPECT_TRUE(ReadBytes("readonly.sav") == bw2);
    EXPECT_TRUE(ReadBytes("held.sav") == bw2);
    EXPECT_FALSE(fs::exists(FsPath("missing.sav")));
}

TEST_F(VarnelCliTest, CheckReportsEachBrokenChecksumAndWhatIsNoSave) {
    Bytes damaged = testing::MakeSyntheticSave(GamePair::BlackWhite2);
    damaged[0x26000 + 0x400 + 9] ^= 0x80;      // block 1, second copy
    damaged[0x26000 + 0x25F00 + 0x92] ^= 0x01;  // the table's slot for itself: its checksum only
    WriteBytes("damaged.sav", damaged);
    const CliResult report = RunCli({"check", Path("damaged.sav")});
    EXPECT_EQ(report.exitCode, 0);  // the first copy holds: still a save
    EXPECT_EQ(report.out, Path("damaged.sav") + QStringLiteral("\n"
                                                               "游戏：黑2/白2\n"
                                                               "第 1 份数据（0x0 起）：\n"
                                                               "  校验表：正确\n"
                                                               "  数据块：73 块的校验和全部正确\n"
                                                               "第 2 份数据（0x26000 起）：\n"
                                                               "  校验表：错误\n"
                                                               "  数据块校验和错误：块 1（0x26400）\n"
                                                               "  校验表中与数据块不符的条目：块 1（0x26400）\n"
                                                               "存档中有校验和错误。\n"));
    EXPECT_TRUE(ReadBytes("damaged.sav") == damaged);

    Bytes tooShort = testing::MakeSyntheticSave(GamePair::BlackWhite);
    tooShort.resize(0x40000);
    const struct {
        const char* what;
        Bytes save;
        QString reasons;
    } cases[] = {
        {"all 0xFF", Bytes(0x80000, 0xFF),
         QStringLiteral("黑2/白2：第 1 份数据的校验表校验和不符\n黑/白：第 1 份数据的校验表校验和不符\n")},
        {"too short for either", tooShort,
         QStringLiteral("黑2/白2：文件只有 262144 字节，而存档至少有 311204 字节\n"
                        "黑/白：文件只有 262144 字节，而存档至少有 294812 字节\n")},
    };
    for (const auto& c : cases) {
        WriteBytes("other.sav", c.save);
        const CliResult result = RunCli({"check", Path("other.sav")});
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_TRUE(result.out.isEmpty()) << c.what;
        EXPECT_EQ(result.err, kNotASave + QLatin1Char('\n') + Path("other.sav") + QLatin1Char('\n') + c.reasons)
            << c.what;
    }
    const CliResult missing = RunCli({"check", Path("missing.sav")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, kCannotOpenFile + QLatin1Char('\n') + Path("missing.sav") + QLatin1Char('\n'));
}

}  // namespace
// Both programs tell their version without a window or a display.
TEST(Version, BothProgramsPrintTheProjectVersion) {
    const struct {
        QString program;
        QString expected;
    } cases[] = {
        {QStringLiteral(VARNEL_CLI), QStringLiteral("varnel-cli " VARNEL_PROJECT_VERSION "\n")},
        {QStringLiteral(VARNEL_WINDOW_PROGRAM), QStringLiteral("varnel " VARNEL_PROJECT_VERSION "\n")},
    };
    for (const auto& c : cases) {
        const testing::CliResult result = testing::RunProgram(c.program, {QStringLiteral("--version")});
        EXPECT_EQ(result.exitCode, 0) << c.program.toStdString();
        EXPECT_EQ(result.out, c.expected);
        EXPECT_EQ(result.err, QString());
    }
}

}  // namespace varnel

int main(int argc, char** argv) {
    // Image format plugins (JPEG) are found through the application.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
