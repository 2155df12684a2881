/*
 * Holds every text varnel-cli prints as a Chinese source string, marked with QT_TRANSLATE_NOOP
 * under the context varnel::cli::CliTexts, and declares cliText to look one up. The marking only
 * records each string for the translation tools. cliText passes the same string to
 * QCoreApplication::translate under the same context, so a text appears in English only when its
 * exact Chinese wording has an entry in the loaded translation. Callers fill %1, %2 and so on with
 * QString::arg, in the order each text's comment gives.
 */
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
// This text names the five game pairs the tool handles; kReadDescription and
// kNeitherSaveNorPicture repeat the same list, so a new pair means editing all three.
inline constexpr const char* kAbout = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "在钻石/珍珠、白金、心金/魂银、黑/白、黑2/白2 的存档、涂鸦与图片之间转换，与 Varnel 窗口的做法相同。");
inline constexpr const char* kCommands = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "命令：");
// %1 appears twice, and QString::arg fills every occurrence of the lowest marker, so both get the
// program's name.
inline constexpr const char* kCommandsHelp =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "各命令的参数见“%1 命令 --help”；“%1 --version”显示版本。");
// Each of the summaries that follow is a one-line description of a command.
inline constexpr const char* kDrawSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "在涂鸦上画线、矩形、填充、写字等，存为图片");
inline constexpr const char* kReadSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "把存档中的涂鸦存为 BMP 图片");
inline constexpr const char* kConvertSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "把图片转换为涂鸦，存为 BMP 图片");
inline constexpr const char* kWriteSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "把涂鸦写入存档，并修复其校验和");
inline constexpr const char* kCheckSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "判断存档属于哪种游戏，并检查其校验和");
// Lists the exit codes 0 to 3: done; refused or failed with no file written; a command-line error;
// and a save write that failed partway, with the backup named on standard error.
inline constexpr const char* kExitStatusHelp =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "退出状态：\n"
                      "  0  完成\n"
                      "  1  被拒绝或失败，未写入任何文件（原因与文件见标准错误输出）\n"
                      "  2  命令行有误\n"
                      "  3  写入存档中途失败：存档可能只写入了一部分，写入前的备份见标准错误输出");
inline constexpr const char* kMissingCommand = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缺少命令。");
// %1 is the command that was given.
inline constexpr const char* kUnknownCommand = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "未知的命令：“%1”。");
// %1 is the program's name and %2 the command.
inline constexpr const char* kSeeCommandHelp = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "用“%1 %2 --help”查看用法。");

// A command's help and its command line
inline constexpr const char* kCommandUsage = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "用法：%1 %2");
// Used by CommandLine for -h and --help.
inline constexpr const char* kHelpOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "显示此帮助。");
// %1 is the name of the first positional argument that is missing, as CommandLine::parse fills it.
inline constexpr const char* kMissingArgument = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缺少参数：%1。");
// %1 is the first surplus argument.
inline constexpr const char* kExtraArgument = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "多余的参数：“%1”。");
// %1 is the option's last name without dashes, and the text supplies the --.
inline constexpr const char* kMissingOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缺少选项 --%1。");
// %1 is the option's last name without dashes, and the text supplies the --.
inline constexpr const char* kEmptyFileName = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 的文件名为空。");
// %1 carries its own dashes, because refuseRepeatedOptions adds - or -- itself.
inline constexpr const char* kGivenTwice = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "选项 %1 只能给出一次。");
// %1 the extension given, such as ".jpg".
inline constexpr const char* kOutputFormatNotWritten =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "Varnel 只能写 BMP 与 PNG 图片，不能写 %1 文件：请给输出的文件取以 .bmp 或 .png 结尾的名字。");
// A 24-bit BMP, or a 1-bit PNG when the name ends in .png; an existing file is replaced only once
// the new one is fully written.
inline constexpr const char* kOutputOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "输出的图片，192 × 64：BMP（24 位），文件名以 .png 结尾时为 PNG（1 位黑白）；"
                      "已有的文件在新文件写完后才被替换。");
inline constexpr const char* kSaveToRead =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要读取的存档文件（*.sav、*.dsv）。");
inline constexpr const char* kSaveToWrite =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要写入的存档文件（*.sav、*.dsv）。");
// This is the description check gives for its SAVE argument.
inline constexpr const char* kSaveToCheck =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要检查的存档文件（*.sav、*.dsv）。");
inline constexpr const char* kPictureToConvert = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要转换的图片文件。");

// Conversion options
inline constexpr const char* kConversionOptions = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "转换选项");
// %3 the default of the methods other than thresholds.
inline constexpr const char* kLowOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "亮度阈值下限，0–%1，默认 %2：亮度 R+G+B 低于它的像素为黑色。其余方法以它为黑点，默认 %3。");
// kLowOption and kHighOption are filled by ConversionOptionsArguments: %1 with kThresholdMax, %2
// with the thresholds method's default and %3 with Floyd–Steinberg's default.
inline constexpr const char* kHighOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "亮度阈值上限，0–%1，默认 %2，不小于下限：亮度不低于它的像素为白色，两阈值之间为棋盘格。"
                      "其余方法以它为白点，默认 %3。");
// %1 and %2 are the slider's range and %3 is the position of 100%; every 100 steps is a tenfold
// change.
inline constexpr const char* kZoomOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "图片转换选项中缩放滑块的位置，%1–%2，默认 %3（100%）：每 100 格放大 10 倍。");
inline constexpr const char* kScaleOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "缩放倍数，正的小数，1 为 100%；不能与 --zoom 同用。");
// A positive offset moves the picture left and up.
inline constexpr const char* kOffsetOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "图片的位置偏移，单位为涂鸦的像素，可为负：正值把图片向左、向上移。默认 0,0。");
// This matches double-clicking the preview and cannot be combined with --zoom, --scale or
// --offset.
inline constexpr const char* kFitOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "缩放并移动图片，使整幅图片居中显示在涂鸦中，与在图片转换选项中双击预览相同；不能与 --zoom、--scale 或 --offset 同用。");
// Comes from integerIn: %1 is the option without dashes, %2 and %3 the range, and %4 the text
// given.
inline constexpr const char* kNotAnIntegerIn =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 须为 %2 到 %3 的整数，而不是“%4”。");
inline constexpr const char* kFitAlone =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--fit 不能与 --zoom、--scale 或 --offset 同用。");
// %1 is the low threshold and %2 the high one.
inline constexpr const char* kLowAboveHigh =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "亮度阈值下限 %1 大于上限 %2。");
inline constexpr const char* kZoomOrScale =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--zoom 与 --scale 只能用其一。");
// %1 is the text given.
inline constexpr const char* kNotAScale =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--scale 须为正的小数，而不是“%1”。");
// %1 is the text given.
inline constexpr const char* kNotAnOffset =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--offset 须为两个以逗号隔开的整数 X,Y，而不是“%1”。");
// %1 is the --game name and %2 the game's translated name.
inline constexpr const char* kGameName = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1（%2）");
// A Chinese enumeration comma, translated so that joined lists read naturally in the user's
// language.
inline constexpr const char* kListSeparator = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "、");
// %1 is the joined list of game names and %2 is "auto".
inline constexpr const char* kGameOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "存档属于哪种游戏：%1，或 %2（默认）：由存档本身判断。");
// %1 is the list of names, %2 is "auto" and %3 the text given.
inline constexpr const char* kNotAGame =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--game 须为 %1 或 %2，而不是“%3”。");

// Conversion methods, each after its name in the list of methods
inline constexpr const char* kMethods = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "转换方法（--method）：");
// Each method summary is printed after its method name in methodsHelp.
inline constexpr const char* kThresholdsSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "两个亮度阈值与其间的棋盘格，窗口的原有规则（默认）");
inline constexpr const char* kFloydSteinbergSummary =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "Floyd–Steinberg 误差扩散，蛇形扫描");
inline constexpr const char* kAtkinsonSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "Atkinson 误差扩散");
inline constexpr const char* kOrderedSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "8 × 8 Bayer 有序抖动");
inline constexpr const char* kBlueNoiseSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "蓝噪声抖动");
inline constexpr const char* kBestSummary = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "最像原图的方法，较慢");
inline constexpr const char* kMethodOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "转换方法，见上文，默认 thresholds。除 thresholds 外，两个亮度阈值为黑点与白点："
                      "不高于下限为黑色，不低于上限为白色，其间按亮度比例混合黑白。");
// Area averages the region of the picture a doodle pixel covers, while nearest takes a single
// pixel; thresholds defaults to nearest and the other methods to area.
inline constexpr const char* kResampleOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "涂鸦像素如何取图片的亮度：area 取它覆盖的图片区域的平均（图片缩小时），"
                      "nearest 只取一个像素。默认 thresholds 用 nearest，其余方法用 area。");
// %1 and %2 are kGammaMin and kGammaMax.
inline constexpr const char* kGammaOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "伽马，%1–%2，默认 1：大于 1 使中间调变亮。");
// %1 and %2 are kContrastMin and kContrastMax.
inline constexpr const char* kContrastOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "对比度，%1–%2，默认 0：正值加强，负值减弱。");
inline constexpr const char* kInvertOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "反相：先把图片的明暗颠倒再转换。");
// Comes from decimalIn, with the same placeholders as kNotAnIntegerIn.
inline constexpr const char* kNotADecimalIn =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 须为 %2 到 %3 的小数，而不是“%4”。");
// %1 is every method name joined with kListSeparator and %2 the text given.
inline constexpr const char* kNotAMethod =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--method 须为 %1 之一，而不是“%2”。");
inline constexpr const char* kNotAResampling =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--resample 须为 area 或 nearest，而不是“%1”。");

// read
inline constexpr const char* kReadDescription =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "把存档中的涂鸦存为 BMP 图片，与窗口中“从存档导出→”后“导出至图片→”所得的文件相同。"
                      "钻石/珍珠、白金、心金/魂银的存档取游戏载入的那份数据中的涂鸦。"
                      "不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的有效存档时不作任何改动，以状态 1 结束。");
// With this option, read takes the bytes at the doodle's place in the file even when the file is
// not a valid save.
inline constexpr const char* kForceOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "不是有效的存档也照样读取：如窗口一样，取文件中涂鸦所在位置的字节。");
inline constexpr const char* kAddForce = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "若仍要读取，请加 --force。");

// convert
inline constexpr const char* kConvertDescription =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "把图片（BMP、PNG、GIF、JPEG、TIFF、WebP）转换为涂鸦并存为 BMP 图片，"
                      "与窗口中以同样的选项“←从图片导入”后“导出至图片→”所得的文件相同。");

// write
inline constexpr const char* kWriteDescription =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "把涂鸦写入存档的两份数据，并修复其校验和，与窗口中“←导入至存档”相同。"
                      "写入前先检查存档，不是所选游戏的存档时不作任何改动；"
                      "再把存档原样备份到 %1，备份不成时也不作任何改动。"
                      "写入中途失败时以状态 3 结束：存档可能只写入了一部分。");
// %1 is the doodle's size and %2 the brightness below which a pixel counts as black.
inline constexpr const char* kDoodleOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "涂鸦图片，%1 像素：亮度 R+G+B 低于 %2 的像素为黑色，其余为白色。");
inline constexpr const char* kPictureOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "要转换为涂鸦的图片，与 convert 命令相同。");
inline constexpr const char* kNoBackupOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "写入前不备份存档。");
inline constexpr const char* kDoodleOrPicture =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "须给出 --doodle 或 --picture 之一。");
// The conversion options only make sense when a picture is being converted.
inline constexpr const char* kOptionsOnlyWithPicture =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "转换选项只能与 --picture 同用。");
// Ends a refused write's message: how to choose the pair the save belongs to.
inline constexpr const char* kUseGame = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "请改用 --game %1 后再试。");
// Ends the message of a write refused for a save of both pairs.
inline constexpr const char* kChooseGame = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "请用 --game 指定后再试。");

// Doodle pictures
inline constexpr const char* kWrongDoodleSize =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "涂鸦图片须为 %1 像素，而此图片为 %2 像素。");
// Nothing is written when the output file is the input file or a link to it.
inline constexpr const char* kOutputIsInput =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "输出的文件就是输入的文件（或其链接），写入会毁掉输入。未作任何改动。");
// %1 is the pair, %2 the file's size and %3 the smallest size of that pair's save.
inline constexpr const char* kTooShortForPair =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1：文件只有 %2 字节，而存档至少有 %3 字节");
// %1 is the pair whose table checksum fails in both copies.
inline constexpr const char* kTableFailsForPair =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1：两份数据的校验表校验和都不符");
// %1 is the game family whose end marker neither copy carries.
inline constexpr const char* kNoFooterForFamily =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "%1：两份数据的末尾都没有此游戏的标记");

// draw
inline constexpr const char* kDrawSynopsis =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "draw SOURCE -o OUT.bmp [操作]…");
// %1 the doodle's size, %2 and %3 its last column and row.
inline constexpr const char* kDrawDescription =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "读取存档（如 read）或涂鸦图片（%1 像素）中的涂鸦，依次执行所给的操作，再存为图片。"
                      "坐标以涂鸦左上角为 0,0，x 向右为 0 到 %2，y 向下为 0 到 %3；"
                      "落在涂鸦之外的部分不画。--color 之后的操作用它所给的颜色，起初为黑色。");
inline constexpr const char* kSourceToDraw =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "存档文件（*.sav、*.dsv）或涂鸦图片。");
// Coordinates follow kDrawDescription, with 0,0 at the top-left.
inline constexpr const char* kLineOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "画直线，从 X0,Y0 到 X1,Y1。");
// Both corners are drawn.
inline constexpr const char* kRectOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "画矩形的边框，两角为 X0,Y0 与 X1,Y1（两角都画）。");
inline constexpr const char* kFillRectOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "画填满的矩形，两角同 --rect。");
// The fill takes the area of the same color joined up, down, left and right, not diagonally.
inline constexpr const char* kFillOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "填充：X,Y 处的像素与上下左右相连、颜色相同的整片区域都换成当前颜色。");
inline constexpr const char* kInvertDoodleOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "整幅涂鸦反色。");
inline constexpr const char* kFlipHOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "整幅涂鸦水平翻转。");
inline constexpr const char* kFlipVOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "整幅涂鸦垂直翻转。");
// Shifting wraps: pixels pushed off one edge come back at the other.
inline constexpr const char* kShiftOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "整幅涂鸦平移 DX,DY 个像素（正值向右、向下），移出一边的像素从另一边回来。");
// --at, --font, --size and --bold apply only to the text they follow.
inline constexpr const char* kTextOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "写一行文字，不经平滑，每个像素非黑即白。其后须有 --at，可有 --font、--size、--bold，只对这段文字有效。");
inline constexpr const char* kAtOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "文字的位置：文字行左上角的像素。");
// pixel selects the built-in 8, 12 or 16 pixel font; any other name must be an installed font.
inline constexpr const char* kFontOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "文字的字体：pixel 为内置的像素字体（8、12、16 像素，各处写出的像素都一样），或已装字体的名称；"
                      "默认为能清楚写出 12 像素汉字的已装字体。");
// %1 and %2 are the size range and %3 the default.
inline constexpr const char* kSizeOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "文字的大小，%1 到 %2 像素，默认 %3。");
inline constexpr const char* kBoldOption = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "文字用粗体。");
// The color stays in force for every operation that follows until the next --color.
inline constexpr const char* kColorOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "此后各操作的颜色：ink（黑色，默认）或 paper（白色）。");
// %1 the option, %2 how many integers, %3 their names, %4 and %5 the range, %6 what was given.
inline constexpr const char* kNotIntegersIn =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 须为 %2 个以逗号隔开的整数 %3，各在 %4 到 %5 之间，而不是“%6”。");
// %1 is the text given.
inline constexpr const char* kNotAColor =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--color 须为 ink 或 paper，而不是“%1”。");
// %1 and %2 the smallest and largest brush.
inline constexpr const char* kBrushOption =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "此后各直线与矩形的笔刷：N 像素见方，%1 到 %2，起初为 %1。");
// The fractional patterns match ordered dithering of the same grey, and all patterns align to
// doodle pixels so neighboring strokes leave no seam.
inline constexpr const char* kPatternOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "此后各直线、矩形与填充的图案：1 为实色（起初如此）；1/8、1/4、1/2、3/4、7/8 为颜色所占的份额，与有序抖动转换的同一灰度相同；"
    "checker 为 2×2 的棋盘格，hlines 为横线，vlines 为竖线。图案随涂鸦的像素对齐，相邻两笔之间没有接缝。");
// The mirror applies to lines, rectangles, fills and text, about axes that start at the doodle's
// center.
inline constexpr const char* kMirrorOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "此后各直线、矩形、填充与文字同时画出镜像：h 左右对称（绕竖直对称轴），v 上下对称（绕水平对称轴），hv 两者兼有，none 不画镜像（起初如此）。对称轴起初在涂鸦正中，可用 --mirror-at 放置。");
// Lists the same patterns as kPatternOption, so the two texts need to change together.
inline constexpr const char* kNotAPattern = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "--pattern 须为 1、1/8、1/4、1/2、3/4、7/8、checker、hlines 或 vlines，而不是“%1”。");
inline constexpr const char* kNotAMirror =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--mirror 须为 h、v、hv 或 none，而不是“%1”。");
// 100.5 runs through the middle of column 100, and the default 96,32 is the center of the 192 × 64
// doodle.
inline constexpr const char* kMirrorAtOption = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "此后的镜像所绕的对称轴：竖直轴在 X，水平轴在 Y，以像素计，从涂鸦的左边缘与上边缘量起，可为半像素（100.5 穿过第 100 "
    "列像素的正中）；起初为 96,32，即涂鸦的正中。");
// The bounds are the centers of the first and last columns and rows of the 192 × 64 doodle.
inline constexpr const char* kNotMirrorLines = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts",
    "--mirror-at 须为 X,Y，以整像素或半像素计，X 在 0.5 到 191.5 之间，Y 在 0.5 到 63.5 之间，而不是“%1”。");
// %1 is the text whose --at is missing.
inline constexpr const char* kTextWithoutAt = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--text“%1”缺少 --at X,Y。");
inline constexpr const char* kTextWithTwoAts = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--text“%1”有多个 --at。");
inline constexpr const char* kEmptyText = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--text 的文字为空。");
// %1 is an option without dashes that only applies to text.
inline constexpr const char* kOnlyAfterText = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--%1 须跟在 --text 之后。");
inline constexpr const char* kNoSuchFont = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "没有名为“%1”的字体。");
// %1 the size given.
inline constexpr const char* kNotAPixelFontSize =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "像素字体的大小须为 8、12 或 16 像素，而不是 %1。");
// Nothing is changed when no font is available.
inline constexpr const char* kNoFonts =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "此处没有可用的字体，无法写文字。未作任何改动。");
// %1 the point as given, %2 and %3 the doodle's last column and row.
inline constexpr const char* kFillOutside =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "--fill 的点 %1 不在涂鸦之内：x 须为 0 到 %2，y 须为 0 到 %3。");
// Shown when a draw source opens neither as a save nor as a picture.
inline constexpr const char* kNeitherSaveNorPicture = QT_TRANSLATE_NOOP(
    "varnel::cli::CliTexts", "此文件既不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的有效存档，也不是能打开的图片。");

// check
inline constexpr const char* kCheckDescription =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts",
                      "判断存档属于哪种游戏，并检查其两份数据的校验表和每个数据块的校验和；"
                      "钻石/珍珠、白金、心金/魂银的存档则检查每份数据是否完好，并指出游戏载入的是哪一份。"
                      "有校验和错误，或不是有效存档时，以状态 1 结束。");
// Filled by CheckCommand: %1 is the one-based copy number and %2 the hexadecimal offset where the
// copy starts.
inline constexpr const char* kCopyOf = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "第 %1 份数据（%2 起）：");
// The two leading spaces indent these lines under kCopyOf.
inline constexpr const char* kTableHolds = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  校验表：正确");
inline constexpr const char* kTableFails = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  校验表：错误");
// %1 is the number of blocks not counting the table.
inline constexpr const char* kAllBlocksHold =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  数据块：%1 块的校验和全部正确");
// %1 is blockListText's list of the blocks.
inline constexpr const char* kBadBlocks = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  数据块校验和错误：%1");
inline constexpr const char* kBadTableEntries =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  校验表中与数据块不符的条目：%1");
// The earlier games' copies, each after kCopyOf.
inline constexpr const char* kCopyWholeCurrent =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  完好，校验和正确；游戏载入的是这一份");
// The older whole copy is the data from the save before the last one.
inline constexpr const char* kCopyWholeOlder =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  完好，校验和正确；是上一次保存时的旧数据");
inline constexpr const char* kCopyDamaged =
    QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  已损坏：校验和错误或末尾的标记不符");
// An erased copy is blank, whether it was erased or never written.
inline constexpr const char* kCopyErased = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "  空白：已擦除或从未写入");
inline constexpr const char* kSomeChecksumsFail = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "存档中有校验和错误。");
// Printed after every pair's report when every checksum holds.
inline constexpr const char* kAllChecksumsHold = QT_TRANSLATE_NOOP("varnel::cli::CliTexts", "所有校验和都正确。");
}  // namespace texts

// One of the texts above in the user's language.
QString cliText(const char* text);

}  // namespace varnel::cli
