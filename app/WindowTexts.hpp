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
inline constexpr const char* kWriteToSave = QT_TRANSLATE_NOOP("varnel::WindowTexts", "←导入至存档");
inline constexpr const char* kExportToImage = QT_TRANSLATE_NOOP("varnel::WindowTexts", "导出至图片→");
inline constexpr const char* kImportFromImage = QT_TRANSLATE_NOOP("varnel::WindowTexts", "←从图片导入");
inline constexpr const char* kBlackWhite2 = QT_TRANSLATE_NOOP("varnel::WindowTexts", "黑2/白2");
inline constexpr const char* kBlackWhite = QT_TRANSLATE_NOOP("varnel::WindowTexts", "黑/白");
inline constexpr const char* kWarningCaption = QT_TRANSLATE_NOOP("varnel::WindowTexts", "警示");
inline constexpr const char* kBackUpWarning = QT_TRANSLATE_NOOP(
    "varnel::WindowTexts",
    "由于本程序可能存在缺陷，因此在使用本程序之前，请一定要：\n备份存档！\n如果你已经备份完毕，请按确定");
inline constexpr const char* kWriteWarning = QT_TRANSLATE_NOOP(
    "varnel::WindowTexts",
    "请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。"
    "若选择别的文件或不对应的存档将造成不可挽回的数据损坏！\n请一定提前备份存档！\n按“确定”继续");
// Ends a refused write's message: how to choose the pair the save belongs to.
inline constexpr const char* kChooseThePair = QT_TRANSLATE_NOOP("varnel::WindowTexts", "请在窗口左侧选择对应的游戏后再试。");
// The file pickers
inline constexpr const char* kPictureFiles = QT_TRANSLATE_NOOP("varnel::WindowTexts", "图像");
inline constexpr const char* kAllFiles = QT_TRANSLATE_NOOP("varnel::WindowTexts", "所有文件");
// The picture conversion options
inline constexpr const char* kConversionTitle = QT_TRANSLATE_NOOP("varnel::WindowTexts", "图片转换选项");
inline constexpr const char* kOk = QT_TRANSLATE_NOOP("varnel::WindowTexts", "确定");
inline constexpr const char* kCancel = QT_TRANSLATE_NOOP("varnel::WindowTexts", "取消");
inline constexpr const char* kThreshold = QT_TRANSLATE_NOOP("varnel::WindowTexts", "亮度阀值");
inline constexpr const char* kZoomReset = QT_TRANSLATE_NOOP("varnel::WindowTexts", "缩放复位");
inline constexpr const char* kZoom = QT_TRANSLATE_NOOP("varnel::WindowTexts", "缩放");
inline constexpr const char* kDragHint = QT_TRANSLATE_NOOP("varnel::WindowTexts", "拖动左侧图像可移动其位置");
inline constexpr const char* kMoveReset = QT_TRANSLATE_NOOP("varnel::WindowTexts", "移动复位");
}  // namespace windowTexts

// One of the texts above in the user's language.
QString windowText(const char* text);

}  // namespace varnel
