/*
 * Holds each of the window program's own texts as a constant that is its Chinese source text. Each
 * is marked with QT_TRANSLATE_NOOP so that Qt's translation tools collect it under the context
 * varnel::WindowTexts, while the constant itself stays untranslated. windowText() looks the text
 * up at run time with that same context; a mark with any other context is never found, and
 * QCoreApplication::translate then returns the Chinese text unchanged. Each constant is inline
 * constexpr, so every file including this header shares one definition of it. Placeholders such as
 * %1 and %2, and key names written inside a text, must survive its translation.
 */
#pragma once

#include <QString>
#include <QtGlobal>

namespace varnel {

// Every text the window program shows that is its own, in Chinese, the
// language the program is written in; windowText() gives the user's
// language. A new text goes here and gets its English in i18n/varnel_en.ts.
// The core's texts (texts/UserTexts.hpp) are translated by userText().
namespace windowTexts {
// The main window
inline constexpr const char* kReadFromSave = QT_TRANSLATE_NOOP("varnel::WindowTexts", "从存档导出→");
// Each arrow is written into the text, so a translation carries its own arrow and must keep it
// pointing the same way as here.
inline constexpr const char* kWriteToSave = QT_TRANSLATE_NOOP("varnel::WindowTexts", "←导入至存档");
inline constexpr const char* kExportToImage = QT_TRANSLATE_NOOP("varnel::WindowTexts", "导出至图片→");
inline constexpr const char* kImportFromImage = QT_TRANSLATE_NOOP("varnel::WindowTexts", "←从图片导入");
// The two game choices; a save chosen with the wrong game is what kWriteToSaveTip and
// kWriteWarning both warn against.
inline constexpr const char* kBlackWhite2 = QT_TRANSLATE_NOOP("varnel::WindowTexts", "黑2/白2");
inline constexpr const char* kBlackWhite = QT_TRANSLATE_NOOP("varnel::WindowTexts", "黑/白");
// What the four buttons and the doodle's frame do, shown over them.
inline constexpr const char* kReadFromSaveTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "从存档文件读出涂鸦，显示在窗口中");
// The parenthesis asks for the game on the left to be chosen first, the same condition
// kWriteWarning insists on.
inline constexpr const char* kWriteToSaveTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "把显示的涂鸦写入存档文件（先在左侧选好游戏）");
// Names BMP and PNG inside the text, so offering another format means changing this text and its
// English as well.
inline constexpr const char* kExportToImageTip = QT_TRANSLATE_NOOP("varnel::WindowTexts", "把涂鸦存为 BMP 或 PNG 图片");
inline constexpr const char* kImportFromImageTip = QT_TRANSLATE_NOOP("varnel::WindowTexts", "把一张图片转换为涂鸦");
// Ctrl+E is written into the text itself, so a change to the editor's shortcut must change this
// text and its English too.
inline constexpr const char* kDoodleFrameTip = QT_TRANSLATE_NOOP("varnel::WindowTexts", "双击编辑涂鸦 (Ctrl+E)");
inline constexpr const char* kWarningCaption = QT_TRANSLATE_NOOP("varnel::WindowTexts", "警示");
// Its \n characters break the message into lines; a translation keeps them where the lines should
// break.
inline constexpr const char* kBackUpWarning = QT_TRANSLATE_NOOP(
    "varnel::WindowTexts",
    "由于本程序可能存在缺陷，因此在使用本程序之前，请一定要：\n备份存档！\n如果你已经备份完毕，请按确定");
// The compiler joins the adjacent literals into one text, translated as a single entry; its quoted
// 确定 names the button to press, so a translation quotes that button's translated label.
inline constexpr const char* kWriteWarning =
    QT_TRANSLATE_NOOP("varnel::WindowTexts",
                      "请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。"
                      "若选择别的文件或不对应的存档将造成不可挽回的数据损坏！\n请一定提前备份存档！\n按“确定”继续");
// Asked when the window closes on a doodle stored nowhere.
inline constexpr const char* kDiscardAndQuit = QT_TRANSLATE_NOOP("varnel::WindowTexts", "放弃对涂鸦的修改并退出？");
inline constexpr const char* kQuit = QT_TRANSLATE_NOOP("varnel::WindowTexts", "退出");
// The file pickers
inline constexpr const char* kPictureFiles = QT_TRANSLATE_NOOP("varnel::WindowTexts", "图像");
inline constexpr const char* kTiffWebpFiles = QT_TRANSLATE_NOOP("varnel::WindowTexts", "TIFF 与 WebP 图像");
inline constexpr const char* kAllFiles = QT_TRANSLATE_NOOP("varnel::WindowTexts", "所有文件");
// The picture conversion options
inline constexpr const char* kConversionTitle = QT_TRANSLATE_NOOP("varnel::WindowTexts", "图片转换选项");
inline constexpr const char* kOk = QT_TRANSLATE_NOOP("varnel::WindowTexts", "确定");
inline constexpr const char* kCancel = QT_TRANSLATE_NOOP("varnel::WindowTexts", "取消");
inline constexpr const char* kThreshold = QT_TRANSLATE_NOOP("varnel::WindowTexts", "亮度阈值");
inline constexpr const char* kZoomReset = QT_TRANSLATE_NOOP("varnel::WindowTexts", "缩放复位");
inline constexpr const char* kZoom = QT_TRANSLATE_NOOP("varnel::WindowTexts", "缩放");
inline constexpr const char* kDragHint = QT_TRANSLATE_NOOP("varnel::WindowTexts", "拖动左侧图像可移动其位置");
inline constexpr const char* kMoveReset = QT_TRANSLATE_NOOP("varnel::WindowTexts", "移动复位");
// The options' lower section: how the picture becomes black and white
inline constexpr const char* kMethod = QT_TRANSLATE_NOOP("varnel::WindowTexts", "转换方法");
// One of the conversion methods offered under kMethod in the lower section of the options.
inline constexpr const char* kAreaSampling = QT_TRANSLATE_NOOP("varnel::WindowTexts", "区域平均取样");
inline constexpr const char* kGamma = QT_TRANSLATE_NOOP("varnel::WindowTexts", "伽马");
inline constexpr const char* kContrast = QT_TRANSLATE_NOOP("varnel::WindowTexts", "对比度");
// Kept apart from kInvertDoodle though both swap black and white, so the conversion option and the
// editor command can be worded differently.
inline constexpr const char* kInvertPicture = QT_TRANSLATE_NOOP("varnel::WindowTexts", "反相（黑白颠倒）");
// The doodle's menu in the main window; its commands are also the editor's
inline constexpr const char* kEditDoodleMenu = QT_TRANSLATE_NOOP("varnel::WindowTexts", "编辑涂鸦…");
inline constexpr const char* kCopy = QT_TRANSLATE_NOOP("varnel::WindowTexts", "复制");
inline constexpr const char* kPaste = QT_TRANSLATE_NOOP("varnel::WindowTexts", "粘贴");
inline constexpr const char* kUndo = QT_TRANSLATE_NOOP("varnel::WindowTexts", "撤销");
inline constexpr const char* kRedo = QT_TRANSLATE_NOOP("varnel::WindowTexts", "重做");
// The doodle editor
inline constexpr const char* kEditorTitle = QT_TRANSLATE_NOOP("varnel::WindowTexts", "编辑涂鸦");
inline constexpr const char* kPencil = QT_TRANSLATE_NOOP("varnel::WindowTexts", "铅笔");
inline constexpr const char* kEraser = QT_TRANSLATE_NOOP("varnel::WindowTexts", "橡皮擦");
inline constexpr const char* kLine = QT_TRANSLATE_NOOP("varnel::WindowTexts", "直线");
inline constexpr const char* kRectangle = QT_TRANSLATE_NOOP("varnel::WindowTexts", "矩形");
inline constexpr const char* kEllipse = QT_TRANSLATE_NOOP("varnel::WindowTexts", "椭圆");
inline constexpr const char* kFill = QT_TRANSLATE_NOOP("varnel::WindowTexts", "填充");
inline constexpr const char* kText = QT_TRANSLATE_NOOP("varnel::WindowTexts", "文字");
inline constexpr const char* kSelect = QT_TRANSLATE_NOOP("varnel::WindowTexts", "选择");
inline constexpr const char* kInvertDoodle = QT_TRANSLATE_NOOP("varnel::WindowTexts", "反色");
// The two flips are separate commands with separate texts; a translation must keep horizontal and
// vertical apart.
inline constexpr const char* kFlipHorizontal = QT_TRANSLATE_NOOP("varnel::WindowTexts", "水平翻转");
inline constexpr const char* kFlipVertical = QT_TRANSLATE_NOOP("varnel::WindowTexts", "垂直翻转");
inline constexpr const char* kClear = QT_TRANSLATE_NOOP("varnel::WindowTexts", "清空");
inline constexpr const char* kGrid = QT_TRANSLATE_NOOP("varnel::WindowTexts", "网格");
inline constexpr const char* kZoomIn = QT_TRANSLATE_NOOP("varnel::WindowTexts", "放大");
inline constexpr const char* kZoomOut = QT_TRANSLATE_NOOP("varnel::WindowTexts", "缩小");
inline constexpr const char* kDelete = QT_TRANSLATE_NOOP("varnel::WindowTexts", "删除");
inline constexpr const char* kCut = QT_TRANSLATE_NOOP("varnel::WindowTexts", "剪切");
// A command's tool tip: %1 its name, %2 its key.
inline constexpr const char* kWithKey = QT_TRANSLATE_NOOP("varnel::WindowTexts", "%1 (%2)");
inline constexpr const char* kFont = QT_TRANSLATE_NOOP("varnel::WindowTexts", "字体");
inline constexpr const char* kSize = QT_TRANSLATE_NOOP("varnel::WindowTexts", "大小");
// Follows the text's size in its box.
inline constexpr const char* kPixelsSuffix = QT_TRANSLATE_NOOP("varnel::WindowTexts", " 像素");
inline constexpr const char* kBold = QT_TRANSLATE_NOOP("varnel::WindowTexts", "粗体");
// The first of the text's fonts: Varnel's own, the same on every machine.
inline constexpr const char* kPixelFont = QT_TRANSLATE_NOOP("varnel::WindowTexts", "像素字体");
inline constexpr const char* kTypeTextHint = QT_TRANSLATE_NOOP("varnel::WindowTexts", "在涂鸦上单击，再输入文字");
inline constexpr const char* kRealSize = QT_TRANSLATE_NOOP("varnel::WindowTexts", "实际大小");
// The doodle pixel under the pointer: %1 its x, %2 its y.
inline constexpr const char* kPointerAt = QT_TRANSLATE_NOOP("varnel::WindowTexts", "位置：%1, %2");
// %1 how many screen pixels a doodle pixel takes across.
inline constexpr const char* kZoomShown = QT_TRANSLATE_NOOP("varnel::WindowTexts", "缩放：%1×");
inline constexpr const char* kSelectAll = QT_TRANSLATE_NOOP("varnel::WindowTexts", "全选");
inline constexpr const char* kDeselect = QT_TRANSLATE_NOOP("varnel::WindowTexts", "取消选择");
// kColoursTip names X as this command's key inside its own text, so a change of key must change
// that tip as well.
inline constexpr const char* kSwapColours = QT_TRANSLATE_NOOP("varnel::WindowTexts", "交换颜色");
inline constexpr const char* kBrushSmaller = QT_TRANSLATE_NOOP("varnel::WindowTexts", "笔刷变小");
inline constexpr const char* kBrushLarger = QT_TRANSLATE_NOOP("varnel::WindowTexts", "笔刷变大");
inline constexpr const char* kZoomFit = QT_TRANSLATE_NOOP("varnel::WindowTexts", "适合窗口");
// The tools' options, in one row under the tool bar.
inline constexpr const char* kColoursTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "左键画前面的颜色，右键画后面的颜色。单击或按 X 交换");
inline constexpr const char* kBrush = QT_TRANSLATE_NOOP("varnel::WindowTexts", "笔刷");
// The brackets are the keys to press, not punctuation; a translation keeps [ and ] as they are,
// and changes with them if the keys change.
inline constexpr const char* kBrushSizeTip = QT_TRANSLATE_NOOP("varnel::WindowTexts", "笔刷大小（[ 变小，] 变大）");
// The brush shapes sit in the single row of tool options, so their translations are best kept
// short.
inline constexpr const char* kSquareBrush = QT_TRANSLATE_NOOP("varnel::WindowTexts", "方形");
inline constexpr const char* kRoundBrush = QT_TRANSLATE_NOOP("varnel::WindowTexts", "圆形");
inline constexpr const char* kPattern = QT_TRANSLATE_NOOP("varnel::WindowTexts", "图案");
inline constexpr const char* kFilled = QT_TRANSLATE_NOOP("varnel::WindowTexts", "实心");
inline constexpr const char* kMirrorLeftRight = QT_TRANSLATE_NOOP("varnel::WindowTexts", "左右对称");
inline constexpr const char* kMirrorTopBottom = QT_TRANSLATE_NOOP("varnel::WindowTexts", "上下对称");
inline constexpr const char* kMirrorLeftRightTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "同时画出以竖直对称轴为轴的镜像（对称轴起初在正中）");
inline constexpr const char* kMirrorTopBottomTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "同时画出以水平对称轴为轴的镜像（对称轴起初在正中）");
inline constexpr const char* kPlaceMirror = QT_TRANSLATE_NOOP("varnel::WindowTexts", "放置对称轴");
// Tells two gestures, dragging to place the axis and a right click to put it back in the middle; a
// translation must keep both.
inline constexpr const char* kPlaceMirrorTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "按下后，在涂鸦上拖动即可放置对称轴，右键单击则放回正中");
// The picture to trace over ("描图"), shown faintly under the doodle.
inline constexpr const char* kOpenReference = QT_TRANSLATE_NOOP("varnel::WindowTexts", "描图…");
inline constexpr const char* kOpenReferenceTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "打开一张图片，淡淡地垫在涂鸦下面，照着描画");
// Separate from kRemoveReference: one label for showing the tracing picture, another for taking it
// away.
inline constexpr const char* kShowReference = QT_TRANSLATE_NOOP("varnel::WindowTexts", "显示描图");
inline constexpr const char* kOpacity = QT_TRANSLATE_NOOP("varnel::WindowTexts", "不透明度");
inline constexpr const char* kMoveReference = QT_TRANSLATE_NOOP("varnel::WindowTexts", "移动图片");
// Like kPlaceMirrorTip, this tells that the button is pressed first and the drag on the doodle
// then does the moving.
inline constexpr const char* kMoveReferenceTip =
    QT_TRANSLATE_NOOP("varnel::WindowTexts", "按下后，在涂鸦上拖动即可移动图片");
inline constexpr const char* kRemoveReference = QT_TRANSLATE_NOOP("varnel::WindowTexts", "移除描图");
// The question that kDiscard and kKeepEditing answer by their wording; translating one means
// checking that the other two still fit it.
inline constexpr const char* kDiscardEdits = QT_TRANSLATE_NOOP("varnel::WindowTexts", "放弃对涂鸦的修改？");
inline constexpr const char* kDiscard = QT_TRANSLATE_NOOP("varnel::WindowTexts", "放弃");
inline constexpr const char* kKeepEditing = QT_TRANSLATE_NOOP("varnel::WindowTexts", "继续编辑");
}  // namespace windowTexts

// One of the texts above in the user's language.
QString windowText(const char* text);

}  // namespace varnel
