#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileError.hpp"
#include "save/SaveBlocks.hpp"
#include "save/SaveCheck.hpp"

namespace varnel {

// What Varnel tells the user, in UTF-8: the window shows these in its message
// boxes, varnel-cli prints them.
inline constexpr std::string_view kCannotOpenFile = "未能打开文件！此文件可能正在被其它程序使用！";
inline constexpr std::string_view kCannotOpenPicture = "未能打开图片！";
inline constexpr std::string_view kWriteDone = "已成功导入！";
inline constexpr std::string_view kExportDone = "成功导出图片！";
inline constexpr std::string_view kExportFailed = "导出图片失败！";
inline constexpr std::string_view kBackupFailed = "未能备份存档，存档未被修改。";
// Followed by the backup's path on a line of its own.
inline constexpr std::string_view kBackupMade = "写入前的存档已备份至：";
inline constexpr std::string_view kSavePartlyWritten = "存档可能只写入了一部分。";
// The small window shown while a file is worked on for longer than a moment.
inline constexpr std::string_view kOpeningFile = "正在打开文件…";
inline constexpr std::string_view kOpeningPicture = "正在打开图片…";
inline constexpr std::string_view kReadingSave = "正在读取存档…";
inline constexpr std::string_view kWritingSave = "正在写入存档…";
inline constexpr std::string_view kExportingPicture = "正在导出图片…";
inline constexpr std::string_view kCancel = "取消";
inline constexpr std::string_view kNotASave = "此文件不是有效的黑/白或黑2/白2存档（可能已损坏或格式不同）。";

// Why a write into a save was refused, ending with the assurance that the save
// is unchanged. retryHint tells the user how to choose the pair the save
// belongs to; the window points at its radio buttons, varnel-cli at an option.
std::string RefusalText(SaveCheck check, GamePair selected, std::string_view retryHint);

// "0x1C100"
std::string HexText(std::int64_t value);
// "块 33（0x1C100）、块 40（0x1D900）": table indices with the blocks' file offsets.
std::string BlockListText(const std::vector<std::size_t>& indices, std::span<const SaveBlock> blocks,
                          std::int64_t copyOffset);
// "第 2 份数据在写入前已损坏：…": what was wrong in one copy (0 for the first)
// before a write.
std::string DamagedBeforeWriteText(GamePair pair, std::uint32_t copy, const CopyReport& report);
// A write that failed part-way: why, that the save may be part written, and
// the backup made before it, if one was.
std::string PartlyWrittenText(const FileError& error, const std::filesystem::path& backup);

}  // namespace varnel
