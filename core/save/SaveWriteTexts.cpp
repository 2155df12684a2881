/*
 * Turns a SaveWriteOutcome into the text the user sees: a message, plus extra lines after a
 * successful write. Each kind of result gets its own wording, built by one of the helpers. Every
 * piece is passed through translated() and then filled in with withArguments. blockListText is
 * also used on its own to list bad blocks with their file offsets.
 */
#include "save/SaveWriteTexts.hpp"

#include "platform/FileError.hpp"
#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

// Why a write into a save was refused, ending with the assurance that the
// save is unchanged.
std::string refusalText(const SaveWriteOutcome& outcome, std::string_view retryHint) {
    std::string text;
    // Only this refusal ends with the retry hint, since choosing the other game is the only
    // refusal that picking differently can cure.
    if (outcome.refusal == SaveCheck::OtherPair) {
        text = withArguments(translated(kSaveOfOtherPair),
                             {translated(gameName(outcome.gameOfSave)), translated(gameName(outcome.pair))});
        text += retryHint;
    } else if (outcome.refusal == SaveCheck::BothCopiesDamaged) {
        text = translated(kBothCopiesDamaged);
    } else {
        text = translated(kNotASave);
    }
    // Every refusal, whatever its reason, ends by saying the save is unchanged.
    return text + translated(kSaveUnchanged);
}

// "第 2 份数据在写入前已损坏：…": what was wrong in one copy (0 for the first)
// before a write.
std::string damagedBeforeWriteText(GamePair pair, std::uint32_t copy, const CopyReport& report) {
    // Copies are shown counting from 1, so copy 0 reads as "第 1 份".
    std::string text = withArguments(translated(kDamagedBeforeWrite), {std::to_string(copy + 1)});
    // The general block is the one block of its copy.
    if (hasGeneralBlock(pair)) return text + translated(kSentenceEnd);
    const SaveLayout& layout = layoutOf(pair);
    // The copy's start is added to each block's offset within the copy, so the listed offsets are
    // positions in the file.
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
    // The first part follows "：" and the rest follow "；". With three parts this gives "…：a；b；c。".
    // With no parts, the sentence simply ends.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += translated(i == 0 ? kFirstPartSeparator : kPartSeparator) + parts[i];
    }
    return text + translated(kSentenceEnd);
}

// A write that failed part-way: why, that the save may be part written, and
// the backup made before it, if one was.
std::string partlyWrittenText(const FileError& error, const std::filesystem::path& backup) {
    // Appended piece by piece: GCC 12 sees a false overlap in "\n" + string.
    std::string text = describeFileError(error);
    text += '\n';
    text += translated(kSavePartlyWritten);
    // The backup line and its path appear only when a backup was made.
    if (!backup.empty()) {
        text += '\n';
        text += translated(kBackupMade);
        text += '\n';
        text += pathToUtf8(backup);
    }
    return text;
}

}  // namespace

// The message comes first, then each line after a newline. There is no trailing newline.
std::string WriteOutcomeText::joined() const {
    std::string text = message;
    for (const std::string& line : lines) {
        text += '\n';
        text += line;
    }
    return text;
}

WriteOutcomeText writeOutcomeText(const SaveWriteOutcome& outcome, std::string_view retryHint) {
    using Result = SaveWriteOutcome::Result;
    switch (outcome.result) {
        case Result::CannotOpen:
        case Result::Failed:
            // When the opener returned null without throwing, there is no error, so a generic
            // "cannot open" text stands in.
            return {outcome.error ? describeFileError(*outcome.error) : translated(kCannotOpenFile), {}};
        case Result::Refused: return {refusalText(outcome, retryHint), {}};
        case Result::PairUnknown:
            return {translated(kPairUnknown) + std::string(retryHint) + translated(kSaveUnchanged), {}};
        // The file error goes into a line of its own, after the message.
        case Result::BackupFailed: return {translated(kBackupFailed), {describeFileError(*outcome.error)}};
        case Result::PartlyWritten: return {partlyWrittenText(*outcome.error, outcome.backup), {}};
        // Written falls through to the success text below.
        case Result::Written: break;
    }
    WriteOutcomeText text{translated(kWriteDone),
                          {withArguments(translated(kGameOfSave), {translated(gameName(outcome.pair))})}};
    // Each damaged copy's index is used as an index into before, which holds both copies.
    for (const std::uint32_t copy : outcome.damagedCopies()) {
        text.lines.push_back(damagedBeforeWriteText(outcome.pair, copy, outcome.before[copy]));
    }
    return text;
}

std::string blockListText(const std::vector<std::size_t>& indices, std::span<const SaveBlock> blocks,
                          std::int64_t copyOffset) {
    std::string list;
    for (const std::size_t index : indices) {
        // The separator goes between entries only, never before the first.
        if (!list.empty()) list += translated(kListSeparator);
        // For example, index 33 with a copy offset of 0x100 and a block offset of 0x1C000 reads "块
        // 33（0x1C100）".
        list +=
            withArguments(translated(kBlockAt), {std::to_string(index), hexText(copyOffset + blocks[index].offset)});
    }
    return list;
}

}  // namespace varnel
