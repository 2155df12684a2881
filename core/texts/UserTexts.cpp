#include "texts/UserTexts.hpp"

#include <cstdio>

namespace varnel {

std::string RefusalText(SaveCheck check, GamePair selected, std::string_view retryHint) {
    std::string text;
    if (check == SaveCheck::OtherPair) {
        text = "此存档属于“";
        text += LayoutOf(OtherPair(selected)).name;
        text += "”，与所选的“";
        text += LayoutOf(selected).name;
        text += "”不符。";
        text += retryHint;
    } else if (check == SaveCheck::BothCopiesDamaged) {
        text = "此存档的两份数据都已损坏，没有完好的一份可以保留，因此不写入。";
    } else {
        text = kNotASave;
    }
    return text + "存档未被修改。";
}

std::string HexText(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<long long>(value));
    return text;
}

std::string BlockListText(const std::vector<std::size_t>& indices, std::span<const SaveBlock> blocks,
                          std::int64_t copyOffset) {
    std::string list;
    for (const std::size_t index : indices) {
        if (!list.empty()) list += "、";
        list += "块 " + std::to_string(index) + "（" + HexText(copyOffset + blocks[index].offset) + "）";
    }
    return list;
}

std::string DamagedBeforeWriteText(GamePair pair, std::uint32_t copy, const CopyReport& report) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::int64_t copyOffset = CopyOffset(layout, copy);
    std::vector<std::string> parts;
    if (!report.tableChecksumHolds) parts.push_back("校验表校验和错误");
    if (!report.badBlocks.empty()) {
        parts.push_back("数据块校验和错误：" + BlockListText(report.badBlocks, layout.blocks, copyOffset));
    }
    if (!report.badTableEntries.empty()) {
        parts.push_back("校验表中与数据块不符的条目：" +
                        BlockListText(report.badTableEntries, layout.blocks, copyOffset));
    }
    std::string text = "第 " + std::to_string(copy + 1) + " 份数据在写入前已损坏";
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "：" : "；") + parts[i];
    return text + "。";
}

std::string PartlyWrittenText(const FileError& error, const std::filesystem::path& backup) {
    std::string text = DescribeFileError(error) + "\n" + std::string(kSavePartlyWritten);
    if (!backup.empty()) text += "\n" + std::string(kBackupMade) + "\n" + PathToUtf8(backup);
    return text;
}

}  // namespace varnel
