#include <string>

#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveBlocks.hpp"
#include "save/SaveCheck.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

// Returns whether every checksum of the save holds.
bool ReportSave(FileStream& file, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::span<const SaveBlock> blocks = layout.blocks;
    const std::vector<CopyReport> reports = VerifySave(file, pair);
    PrintLine(std::string("游戏：") + layout.name);
    bool allHold = true;
    for (std::uint32_t copy = 0; copy < reports.size(); ++copy) {
        const CopyReport& report = reports[copy];
        const std::int64_t copyOffset = CopyOffset(layout, copy);
        PrintLine("第 " + std::to_string(copy + 1) + " 份数据（" + HexText(copyOffset) + " 起）：");
        PrintLine(std::string("  校验表：") + (report.tableChecksumHolds ? "正确" : "错误"));
        if (report.badBlocks.empty()) {
            // The table is the last block; its own checksum is the line above.
            PrintLine("  数据块：" + std::to_string(blocks.size() - 1) + " 块的校验和全部正确");
        } else {
            PrintLine("  数据块校验和错误：" + BlockListText(report.badBlocks, blocks, copyOffset));
        }
        if (!report.badTableEntries.empty()) {
            PrintLine("  校验表中与数据块不符的条目：" + BlockListText(report.badTableEntries, blocks, copyOffset));
        }
        allHold = allHold && report.AllHold();
    }
    return allHold;
}

}  // namespace

int CheckCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("check SAVE"),
                     QStringLiteral("判断存档属于哪对游戏，并检查其两份数据的校验表和每个数据块的校验和。"
                                    "有校验和错误，或不是有效存档时，以状态 1 结束。"));
    line.AddPositional(QStringLiteral("SAVE"), QStringLiteral("要检查的存档文件（*.sav、*.dsv）。"));
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.Positional(0);

    const auto file = OpenExistingFileOrThrow(save, FileAccess::Read);
    const std::vector<GamePair> pairs = PairsOfSave(*file);
    if (pairs.empty()) {
        Fail(kNotASave, save);
        ExplainNotASave(*file);
        return kFailure;
    }
    PrintLine(PathToUtf8(save));
    bool allHold = true;
    for (const GamePair pair : pairs) allHold = ReportSave(*file, pair) && allHold;
    if (!allHold) {
        PrintLine("存档中有校验和错误。");
        return kFailure;
    }
    PrintLine("所有校验和都正确。");
    return kSuccess;
}

}  // namespace varnel::cli
