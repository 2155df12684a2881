/*
 * Runs the check command. It opens the named save, asks which game pairs it may belong to and
 * prints one report per pair, ending with failure when no pair matches or any checksum fails. A
 * pair with a general block is reported copy by copy as whole, damaged or erased, together with
 * which whole copy the game loads. Any other pair is reported from verifySave: each copy's table
 * checksum, its bad blocks and the table entries that disagree with their blocks.
 */
#include <string>

#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/GeneralBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveVerify.hpp"
#include "save/SaveWriteTexts.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

// Each copy of one of the earlier games' saves: whole (and whether the game
// loads it), damaged or erased. Returns whether no copy is damaged and one is
// whole: an erased copy is how the game leaves a save written once.
bool reportGeneralBlocks(FileStream& file, const GeneralBlockLayout& layout) {
    const GeneralCopies copies = examineGeneralCopies(readGeneralBlocks(file, layout), layout);
    printLine(withArguments(translated(kGameOfSave), {translated(layout.name)}));
    // This starts true only when there is a current copy, so a save with no whole copy fails even
    // when no copy is damaged.
    bool allHold = copies.current.has_value();
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        printLine(cliText(texts::kCopyOf)
                      .arg(copy + 1)
                      .arg(QString::fromStdString(hexText(generalCopyOffset(copy))))
                      .toStdString());
        // Erased is the fallback, so any copy that is neither whole nor damaged prints as erased.
        const char* state = texts::kCopyErased;
        if (copies.states[copy] == CopyState::Whole) {
            // copy is compared with the optional current copy; a whole copy other than it is
            // printed as the older one.
            state = copy == copies.current ? texts::kCopyWholeCurrent : texts::kCopyWholeOlder;
        } else if (copies.states[copy] == CopyState::Damaged) {
            state = texts::kCopyDamaged;
            // Only a damaged copy clears allHold; an erased copy leaves it as it is.
            allHold = false;
        }
        printLine(cliText(state).toStdString());
    }
    return allHold;
}

// Returns whether every checksum of the save holds.
bool reportSave(FileStream& file, GamePair pair) {
    if (hasGeneralBlock(pair)) return reportGeneralBlocks(file, generalLayoutOf(pair));
    const SaveLayout& layout = layoutOf(pair);
    const std::span<const SaveBlock> blocks = layout.blocks;
    const std::vector<CopyReport> reports = verifySave(file, pair);
    printLine(withArguments(translated(kGameOfSave), {translated(layout.name)}));
    bool allHold = true;
    // There is one line group per report from verifySave, and the copy number printed is
    // one-based.
    for (std::uint32_t copy = 0; copy < reports.size(); ++copy) {
        const CopyReport& report = reports[copy];
        const std::int64_t copyStart = copyOffset(layout, copy);
        printLine(cliText(texts::kCopyOf).arg(copy + 1).arg(QString::fromStdString(hexText(copyStart))).toStdString());
        printLine(cliText(report.tableChecksumHolds ? texts::kTableHolds : texts::kTableFails).toStdString());
        if (report.badBlocks.empty()) {
            // The table is the last block; its own checksum is the line above.
            printLine(cliText(texts::kAllBlocksHold).arg(blocks.size() - 1).toStdString());
        } else {
            printLine(cliText(texts::kBadBlocks)
                          .arg(QString::fromStdString(blockListText(report.badBlocks, blocks, copyStart)))
                          .toStdString());
        }
        if (!report.badTableEntries.empty()) {
            printLine(cliText(texts::kBadTableEntries)
                          .arg(QString::fromStdString(blockListText(report.badTableEntries, blocks, copyStart)))
                          .toStdString());
        }
        // A copy's own allHold decides the result, so one failing copy makes the whole pair fail.
        allHold = allHold && report.allHold();
    }
    return allHold;
}

}  // namespace

int checkCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("check SAVE"), cliText(texts::kCheckDescription));
    line.addPositional(QStringLiteral("SAVE"), cliText(texts::kSaveToCheck));
    // parse returns false after printing the help, which counts as success; a bad command line
    // throws instead.
    if (!line.parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.positional(0);

    const auto file = openExistingFileOrThrow(save, FileAccess::Read);
    // A file may match more than one pair, and each pair is reported in turn.
    const std::vector<GamePair> pairs = pairsOfSave(*file);
    if (pairs.empty()) {
        fail(translated(kNotASave), save);
        explainNotASave(*file);
        return kFailure;
    }
    printLine(pathToUtf8(save));
    bool allHold = true;
    // reportSave comes before the &&, so every pair is still reported after one fails; with the
    // operands swapped, short-circuiting would skip the remaining reports.
    for (const GamePair pair : pairs) allHold = reportSave(*file, pair) && allHold;
    if (!allHold) {
        printLine(cliText(texts::kSomeChecksumsFail).toStdString());
        return kFailure;
    }
    printLine(cliText(texts::kAllChecksumsHold).toStdString());
    return kSuccess;
}

}  // namespace varnel::cli
