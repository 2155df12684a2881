#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/Translatable.hpp"

namespace varnel {

// What Varnel tells the user, in UTF-8, in Chinese, the language Varnel is
// written in: the window shows these in its message boxes, varnel-cli prints
// them, the page shows them. Shown through translated(); a new text gets its
// English in i18n/varnel_en.ts. The libraries above put them into sentences:
// the file layer its failures (platform/FileError.hpp), the save layer a
// write's outcome (save/SaveWriteTexts.hpp).
inline constexpr std::string_view kCannotOpenFile =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能打开文件！此文件可能正在被其它程序使用！");
inline constexpr std::string_view kCannotOpenPicture = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能打开图片！");
// Why a picture was refused, on the line after kCannotOpenPicture: %1 the
// memory budget in MB; for the decoder's error, %1 its own words in English.
inline constexpr std::string_view kPictureTooLarge =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "图片太大：打开它所需的内存超过 %1 MB。");
inline constexpr std::string_view kPictureUnreadable =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "图片无法读取，或打开它所需的内存超过 %1 MB。");
inline constexpr std::string_view kPictureDecoderError = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "解码器报告：%1");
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
    "varnel::UserTexts", "此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。");
// A refused write, of a save of the pair that is not selected: %1 the save's
// pair, %2 the selected one. The reason ends each sentence that follows.
inline constexpr std::string_view kSaveOfOtherPair =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "此存档属于“%1”，与所选的“%2”不符。");
// Shown beside a doodle read from a file that is a save of no game, without
// a message box in the way.
inline constexpr std::string_view kNotASaveShown = VARNEL_TRANSLATE_NOOP(
    "varnel::UserTexts", "此文件不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的存档，显示的涂鸦可能只是杂乱的数据。");
// The game a save is of, after a read or a write and in a check: %1 its name.
inline constexpr std::string_view kGameOfSave = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "游戏：%1");
inline constexpr std::string_view kSaveUnchanged = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "存档未被修改。");
// Ends a refused write's message in the window and on the page: how to
// choose the pair the save belongs to.
inline constexpr std::string_view kChooseThePair =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "请在窗口左侧选择对应的游戏后再试。");
// A write refused because no pair was chosen and the save is one of both;
// how to choose one follows.
inline constexpr std::string_view kPairUnknown =
    VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "此文件的校验表对两对游戏都成立，无法判断它属于哪一对。");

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

}  // namespace varnel
