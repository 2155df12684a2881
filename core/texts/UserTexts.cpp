#include "texts/UserTexts.hpp"

#include <atomic>
#include <cstdio>

namespace varnel {

namespace {

std::atomic<TextTranslator> installedTranslator{nullptr};

}  // namespace

std::string_view fileErrorText(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::Missing: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件或文件夹不存在");
        case FileErrorKind::Folder: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "这是文件夹，不是文件");
        case FileErrorKind::NotAFile: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "这不是普通文件");
        case FileErrorKind::ReadOnly: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件或磁盘是只读的");
        case FileErrorKind::NoPermission:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "没有访问此文件或文件夹的权限");
        case FileErrorKind::InUse: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件正被其它程序使用");
        case FileErrorKind::Exists: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件已存在");
        case FileErrorKind::NotAFolder:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "无法建立文件夹，路径上有同名的文件");
        case FileErrorKind::Open: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能打开文件");
        case FileErrorKind::Create: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能创建文件");
        case FileErrorKind::Seek: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "移动文件读写位置时出错");
        case FileErrorKind::Read: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "读取文件时出错");
        case FileErrorKind::Write: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "写入文件时出错");
        case FileErrorKind::DiskFull:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts",
                                         "磁盘空间不足（或超出了磁盘配额、文件大小上限），无法写完文件");
        case FileErrorKind::UnexpectedEnd:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件意外结束（可能正被其它程序改动）");
        case FileErrorKind::Query: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "获取文件信息时出错");
        case FileErrorKind::Replace:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "无法用新写好的文件替换原文件");
        case FileErrorKind::Restore:
            return VARNEL_TRANSLATE_NOOP(
                "varnel::UserTexts",
                "无法用新写好的文件替换原文件，也没能把原文件移回原处；原文件现在是这个隐藏的文件");
        case FileErrorKind::LeftOver:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts",
                                         "新文件已写好，但无法删除替换时留下的这个隐藏文件（原文件的旧内容）");
    }
    return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "访问文件时出错");
}

std::string refusalText(SaveCheck check, GamePair selected, std::string_view retryHint) {
    std::string text;
    if (check == SaveCheck::OtherPair) {
        text = withArguments(translated(kSaveOfOtherPair), {translated(layoutOf(otherPair(selected)).name),
                                                            translated(layoutOf(selected).name)});
        text += retryHint;
    } else if (check == SaveCheck::BothCopiesDamaged) {
        text = translated(kBothCopiesDamaged);
    } else {
        text = translated(kNotASave);
    }
    return text + translated(kSaveUnchanged);
}

void installTextTranslator(TextTranslator translator) { installedTranslator = translator; }

std::string translated(std::string_view text) {
    const TextTranslator translator = installedTranslator;
    return translator != nullptr ? translator(text) : std::string(text);
}

std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            result += *(arguments.begin() + index);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string hexText(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<long long>(value));
    return text;
}

std::string blockListText(const std::vector<std::size_t>& indices, std::span<const SaveBlock> blocks,
                          std::int64_t copyOffset) {
    std::string list;
    for (const std::size_t index : indices) {
        if (!list.empty()) list += translated(kListSeparator);
        list += withArguments(translated(kBlockAt),
                              {std::to_string(index), hexText(copyOffset + blocks[index].offset)});
    }
    return list;
}

std::string damagedBeforeWriteText(GamePair pair, std::uint32_t copy, const CopyReport& report) {
    const SaveLayout& layout = layoutOf(pair);
    const std::int64_t copyStart = copyOffset(layout, copy);
    std::vector<std::string> parts;
    if (!report.tableChecksumHolds) parts.push_back(translated(kTableChecksumWrong));
    if (!report.badBlocks.empty()) {
        parts.push_back(
            withArguments(translated(kBadBlocks), {blockListText(report.badBlocks, layout.blocks, copyStart)}));
    }
    if (!report.badTableEntries.empty()) {
        parts.push_back(withArguments(translated(kBadTableEntries),
                                      {blockListText(report.badTableEntries, layout.blocks, copyStart)}));
    }
    std::string text = withArguments(translated(kDamagedBeforeWrite), {std::to_string(copy + 1)});
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += translated(i == 0 ? kFirstPartSeparator : kPartSeparator) + parts[i];
    }
    return text + translated(kSentenceEnd);
}

std::string partlyWrittenText(const FileError& error, const std::filesystem::path& backup) {
    // Appended piece by piece: GCC 12 sees a false overlap in "\n" + string.
    std::string text = describeFileError(error);
    text += '\n';
    text += translated(kSavePartlyWritten);
    if (!backup.empty()) {
        text += '\n';
        text += translated(kBackupMade);
        text += '\n';
        text += pathToUtf8(backup);
    }
    return text;
}

}  // namespace varnel
