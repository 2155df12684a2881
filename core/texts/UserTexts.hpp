#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/FileError.hpp"
#include "save/SaveCheck.hpp"
#include "texts/Translatable.hpp"

namespace varnel {

// What Varnel tells the user, in UTF-8, in Chinese, the language Varnel is
// written in: the window shows these in its message boxes, varnel-cli prints
// them. Shown through translated(); a new text gets its English in
// i18n/varnel_en.ts.
inline constexpr std::string_view kCannotOpenFile =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能打开文件！此文件可能正在被其它程序使用！");
inline constexpr std::string_view kCannotOpenPicture = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能打开图片！");
inline constexpr std::string_view kWriteDone = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "已成功导入！");
inline constexpr std::string_view kExportDone = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "成功导出图片！");
inline constexpr std::string_view kExportFailed = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "导出图片失败！");
inline constexpr std::string_view kBackupFailed =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能备份存档，存档未被修改。");
// Followed by the backup's path on a line of its own.
inline constexpr std::string_view kBackupMade = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "写入前的存档已备份至：");
inline constexpr std::string_view kSavePartlyWritten =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "存档可能只写入了一部分。");
// The small window shown while a file is worked on for longer than a moment.
inline constexpr std::string_view kOpeningFile = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "正在打开文件…");
inline constexpr std::string_view kOpeningPicture = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "正在打开图片…");
inline constexpr std::string_view kReadingSave = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "正在读取存档…");
inline constexpr std::string_view kWritingSave = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "正在写入存档…");
inline constexpr std::string_view kExportingPicture = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "正在导出图片…");
inline constexpr std::string_view kCancel = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "取消");
inline constexpr std::string_view kNotASave = VARNEL_TRANSLATE_NOOP(
    "varnel::UserTexts", "此文件不是有效的黑/白或黑2/白2存档（可能已损坏或格式不同）。");
// A refused write, of a save of the pair that is not selected: %1 the save's
// pair, %2 the selected one. The reason ends each sentence that follows.
inline constexpr std::string_view kSaveOfOtherPair =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "此存档属于“%1”，与所选的“%2”不符。");
inline constexpr std::string_view kSaveUnchanged = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "存档未被修改。");
// A failure of the file layer: %1 what failed, %2 the file's path; then,
// where the system gave one, %1 its error number and %2 its own text.
inline constexpr std::string_view kFileErrorAt = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "%1：\n%2");
inline constexpr std::string_view kSystemError = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "\n（系统错误 %1：%2）");

// What failed, for each kind of failure of the file layer.
std::string_view FileErrorText(FileErrorKind kind);

// Why a write into a save was refused, ending with the assurance that the save
// is unchanged. retryHint, translated already, tells the user how to choose
// the pair the save belongs to; the window points at its radio buttons,
// varnel-cli at an option.
std::string RefusalText(SaveCheck check, GamePair selected, std::string_view retryHint);

// One of the texts above, or a game pair's name, in the user's language:
// the text itself unless a program has installed a translator. Qt's
// programs install theirs at start, before any other thread runs.
using TextTranslator = std::string (*)(std::string_view text);
void installTextTranslator(TextTranslator translator);
std::string translated(std::string_view text);

// text with %1, %2, ... replaced by the arguments, in one pass, so that an
// argument holding "%2" stays as it is.
std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace varnel
