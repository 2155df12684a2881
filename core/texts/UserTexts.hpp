#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileError.hpp"
#include "save/SaveVerify.hpp"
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
inline constexpr std::string_view kNoMemoryForText =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "内存不足，无法写出这段文字。");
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

// A write refused because neither copy of the save is whole.
inline constexpr std::string_view kBothCopiesDamaged =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "此存档的两份数据都已损坏，没有完好的一份可以保留，因此不写入。");
// What was wrong with one copy of a save: %1 the copy's number, from 1; the
// parts below follow, the first after "：", the others after "；".
inline constexpr std::string_view kDamagedBeforeWrite =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "第 %1 份数据在写入前已损坏");
inline constexpr std::string_view kFirstPartSeparator = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "：");
inline constexpr std::string_view kPartSeparator = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "；");
inline constexpr std::string_view kSentenceEnd = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "。");
inline constexpr std::string_view kTableChecksumWrong = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "校验表校验和错误");
// %1 a list of blocks.
inline constexpr std::string_view kBadBlocks = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "数据块校验和错误：%1");
inline constexpr std::string_view kBadTableEntries =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "校验表中与数据块不符的条目：%1");
// One block of a list: %1 its index in the table, %2 its offset in the file.
inline constexpr std::string_view kBlockAt = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "块 %1（%2）");
inline constexpr std::string_view kListSeparator = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "、");

// What failed, for each kind of failure of the file layer.
std::string_view fileErrorText(FileErrorKind kind);

// Why a write into a save was refused, ending with the assurance that the save
// is unchanged. retryHint, translated already, tells the user how to choose
// the pair the save belongs to; the window points at its radio buttons,
// varnel-cli at an option.
std::string refusalText(SaveCheck check, GamePair selected, std::string_view retryHint);

// One of the texts above, or a game pair's name, in the user's language:
// the text itself unless a program has installed a translator. Qt's
// programs install theirs at start, before any other thread runs.
using TextTranslator = std::string (*)(std::string_view text);
void installTextTranslator(TextTranslator translator);
std::string translated(std::string_view text);

// text with %1, %2, ... replaced by the arguments, in one pass, so that an
// argument holding "%2" stays as it is.
std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments);

// "0x1C100"
std::string hexText(std::int64_t value);
// "块 33（0x1C100）、块 40（0x1D900）": table indices with the blocks' file offsets.
std::string blockListText(const std::vector<std::size_t>& indices, std::span<const SaveBlock> blocks,
                          std::int64_t copyOffset);
// "第 2 份数据在写入前已损坏：…": what was wrong in one copy (0 for the first)
// before a write.
std::string damagedBeforeWriteText(GamePair pair, std::uint32_t copy, const CopyReport& report);
// A write that failed part-way: why, that the save may be part written, and
// the backup made before it, if one was.
std::string partlyWrittenText(const FileError& error, const std::filesystem::path& backup);

}  // namespace varnel
