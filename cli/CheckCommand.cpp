#include <string>

#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveVerify.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

// Returns whether every checksum of the save holds.
bool ReportSave(FileStream& file, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::span<const SaveBlock> blocks = layout.blocks;
    const std::vector<CopyReport> reports = VerifySave(file, pair);
    PrintLine(cliText(texts::kGame).arg(QString::fromStdString(translated(layout.name))).toStdString());
    bool allHold = true;
    for (std::uint32_t copy = 0; copy < reports.size(); ++copy) {
        const CopyReport& report = reports[copy];
        const std::int64_t copyOffset = CopyOffset(layout, copy);
        PrintLine(cliText(texts::kCopyOf).arg(copy + 1).arg(QString::fromStdString(HexText(copyOffset))).toStdString());
        PrintLine(cliText(report.tableChecksumHolds ? texts::kTableHolds : texts::kTableFails).toStdString());
        if (report.badBlocks.empty()) {
            // The table is the last block; its own checksum is the line above.
            PrintLine(cliText(texts::kAllBlocksHold).arg(blocks.size() - 1).toStdString());
        } else {
            PrintLine(cliText(texts::kBadBlocks)
                          .arg(QString::fromStdString(BlockListText(report.badBlocks, blocks, copyOffset)))
                          .toStdString());
        }
        if (!report.badTableEntries.empty()) {
            PrintLine(cliText(texts::kBadTableEntries)
                          .arg(QString::fromStdString(BlockListText(report.badTableEntries, blocks, copyOffset)))
                          .toStdString());
        }
        allHold = allHold && report.AllHold();
    }
    return allHold;
}

}  // namespace

int CheckCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("check SAVE"),
                     cliText(texts::kCheckDescription));
    line.AddPositional(QStringLiteral("SAVE"), cliText(texts::kSaveToCheck));
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.Positional(0);

    const auto file = OpenExistingFileOrThrow(save, FileAccess::Read);
    const std::vector<GamePair> pairs = PairsOfSave(*file);
    if (pairs.empty()) {
        Fail(translated(kNotASave), save);
        ExplainNotASave(*file);
        return kFailure;
    }
    PrintLine(PathToUtf8(save));
    bool allHold = true;
    for (const GamePair pair : pairs) allHold = ReportSave(*file, pair) && allHold;
    if (!allHold) {
        PrintLine(cliText(texts::kSomeChecksumsFail).toStdString());
        return kFailure;
    }
    PrintLine(cliText(texts::kAllChecksumsHold).toStdString());
    return kSuccess;
}

}  // namespace varnel::cli
