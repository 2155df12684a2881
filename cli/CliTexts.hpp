#pragma once

#include <QString>
#include <QtGlobal>

namespace varnel::cli {

// Every text varnel-cli prints that is its own, in Chinese, the language
// Varnel is written in; cliText() gives the user's language, with %1, %2, ...
// for what QString::arg() fills in. A new text goes here and gets its
// English in i18n/varnel_en.ts. The core's texts (texts/UserTexts.hpp) are
// translated by translated().
namespace texts {
// The list of commands
inline constexpr const char* kUsage = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "用法：%1 命令 [参数]");
inline constexpr const char* kAbout =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "在黑/白、黑2/白2 的存档、涂鸦与图片之间转换，与 Varnel 窗口的做法相同。");
inline constexpr const char* kCommands = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "命令：");
inline constexpr const char* kCommandsHelp =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "各命令的参数见“%1 命令 --help”；“%1 --version”显示版本。");
inline constexpr const char* kDrawSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "在涂鸦上画线、矩形、填充、写字等，存为图片");
inline constexpr const char* kReadSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "把存档中的涂鸦存为 BMP 图片");
inline constexpr const char* kConvertSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "把图片转换为涂鸦，存为 BMP 图片");
inline constexpr const char* kWriteSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "把涂鸦写入存档，并修复其校验和");
inline constexpr const char* kCheckSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "判断存档属于哪对游戏，并检查其校验和");
inline constexpr const char* kExitStatusHelp = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "退出状态：\n"
    "  0  完成\n"
    "  1  被拒绝或失败，未写入任何文件（原因与文件见标准错误输出）\n"
    "  2  命令行有误\n"
    "  3  写入存档中途失败：存档可能只写入了一部分，写入前的备份见标准错误输出");
inline constexpr const char* kMissingCommand = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缺少命令。");
inline constexpr const char* kUnknownCommand = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "未知的命令：“%1”。");
inline constexpr const char* kSeeCommandHelp = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "用“%1 %2 --help”查看用法。");

// A command's help and its command line
inline constexpr const char* kCommandUsage = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "用法：%1 %2");
inline constexpr const char* kHelpOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "显示此帮助。");
inline constexpr const char* kMissingArgument = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缺少参数：%1。");
inline constexpr const char* kExtraArgument = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "多余的参数：“%1”。");
inline constexpr const char* kMissingOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缺少选项 --%1。");
inline constexpr const char* kEmptyFileName = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 的文件名为空。");
inline constexpr const char* kOutputOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "输出的图片，192 × 64：BMP（24 位），文件名以 .png 结尾时为 PNG（1 位黑白）；"
                      "已有的文件在新文件写完后才被替换。");
inline constexpr const char* kSaveToRead = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要读取的存档文件（*.sav、*.dsv）。");
inline constexpr const char* kSaveToWrite = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要写入的存档文件（*.sav、*.dsv）。");
inline constexpr const char* kSaveToCheck = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要检查的存档文件（*.sav、*.dsv）。");
inline constexpr const char* kPictureToConvert = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要转换的图片文件。");

// Conversion options
inline constexpr const char* kConversionOptions = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "转换选项");
inline constexpr const char* kLowOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "亮度阀值下限，0–%1，默认 %2：亮度 R+G+B 低于它的像素为黑色。");
inline constexpr const char* kHighOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "亮度阀值上限，0–%1，默认 %2，不小于下限：亮度不低于它的像素为白色，两阀值之间为棋盘格。");
inline constexpr const char* kZoomOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "图片转换选项中缩放滑块的位置，%1–%2，默认 %3（100%）：每 100 格放大 10 倍。");
inline constexpr const char* kScaleOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缩放倍数，正的小数，1 为 100%；不能与 --zoom 同用。");
inline constexpr const char* kOffsetOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "图片的位置偏移，单位为涂鸦的像素，可为负：正值把图片向左、向上移。默认 0,0。");
inline constexpr const char* kFitOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "缩放并移动图片，使整幅图片居中显示在涂鸦中，与在图片转换选项中双击预览相同；不能与 --zoom、--scale 或 --offset 同用。");
inline constexpr const char* kNotAnIntegerIn =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 须为 %2 到 %3 的整数，而不是“%4”。");
inline constexpr const char* kFitAlone = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--fit 不能与 --zoom、--scale 或 --offset 同用。");
inline constexpr const char* kLowAboveHigh = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "亮度阀值下限 %1 大于上限 %2。");
inline constexpr const char* kZoomOrScale = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--zoom 与 --scale 只能用其一。");
inline constexpr const char* kNotAScale = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--scale 须为正的小数，而不是“%1”。");
inline constexpr const char* kNotAnOffset =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--offset 须为两个以逗号隔开的整数 X,Y，而不是“%1”。");
inline constexpr const char* kGameName = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1（%2）");
inline constexpr const char* kListSeparator = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "、");
inline constexpr const char* kGameOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "存档属于哪对游戏：%1，或 %2（默认）：由存档第一份数据的校验表判断。");
inline constexpr const char* kNotAGame = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--game 须为 %1 或 %2，而不是“%3”。");

// read
inline constexpr const char* kReadDescription = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "把存档中的涂鸦存为 BMP 图片，与窗口中“从存档导出→”后“导出至图片→”所得的文件相同。"
    "不是黑/白或黑2/白2的有效存档时不作任何改动，以状态 1 结束。");
inline constexpr const char* kForceOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "不是有效的存档也照样读取：如窗口一样，取文件中涂鸦所在位置的字节。");
inline constexpr const char* kAddForce = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "若仍要读取，请加 --force。");

// convert
inline constexpr const char* kConvertDescription = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "把图片（BMP、PNG、GIF、JPEG、TIFF、WebP）转换为涂鸦并存为 BMP 图片，"
    "与窗口中以同样的选项“←从图片导入”后“导出至图片→”所得的文件相同。");

// write
inline constexpr const char* kWriteDescription = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "把涂鸦写入存档的两份数据，并修复其校验和，与窗口中“←导入至存档”相同。"
    "写入前先检查存档，不是所选游戏的存档时不作任何改动；"
    "再把存档原样备份到 %1，备份不成时也不作任何改动。"
    "写入中途失败时以状态 3 结束：存档可能只写入了一部分。");
inline constexpr const char* kDoodleOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "涂鸦图片，%1 像素：亮度 R+G+B 低于 %2 的像素为黑色，其余为白色。");
inline constexpr const char* kPictureOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要转换为涂鸦的图片，与 convert 命令相同。");
inline constexpr const char* kNoBackupOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "写入前不备份存档。");
inline constexpr const char* kDoodleOrPicture = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "须给出 --doodle 或 --picture 之一。");
inline constexpr const char* kOptionsOnlyWithPicture =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "转换选项只能与 --picture 同用。");
// Ends a refused write's message: how to choose the pair the save belongs to.
inline constexpr const char* kUseGame = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "请改用 --game %1 后再试。");
inline constexpr const char* kBothPairs = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "此文件的校验表对两对游戏都成立，无法判断它属于哪一对。请用 --game 指定后再试。存档未被修改。");
inline constexpr const char* kGame = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "游戏：%1");

// Doodle pictures
inline constexpr const char* kWrongDoodleSize =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "涂鸦图片须为 %1 像素，而此图片为 %2 像素。");
inline constexpr const char* kOutputIsInput =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "输出的文件就是输入的文件（或其链接），写入会毁掉输入。未作任何改动。");
inline constexpr const char* kTooShortForPair =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1：文件只有 %2 字节，而存档至少有 %3 字节");
inline constexpr const char* kTableFailsForPair =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1：两份数据的校验表校验和都不符");

// check
inline constexpr const char* kCheckDescription = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "判断存档属于哪对游戏，并检查其两份数据的校验表和每个数据块的校验和。有校验和错误，或不是有效存档时，以状态 1 结束。");
inline constexpr const char* kCopyOf = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "第 %1 份数据（%2 起）：");
inline constexpr const char* kTableHolds = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  校验表：正确");
inline constexpr const char* kTableFails = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  校验表：错误");
inline constexpr const char* kAllBlocksHold = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  数据块：%1 块的校验和全部正确");
inline constexpr const char* kBadBlocks = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  数据块校验和错误：%1");
inline constexpr const char* kBadTableEntries = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  校验表中与数据块不符的条目：%1");
inline constexpr const char* kSomeChecksumsFail = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "存档中有校验和错误。");
inline constexpr const char* kAllChecksumsHold = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "所有校验和都正确。");
}  // namespace texts

// One of the texts above in the user's language.
QString cliText(const char* text);

}  // namespace varnel::cli
