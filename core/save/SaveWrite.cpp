/*
 * Writes a doodle into a save file and reports what happened as one SaveWriteOutcome, stopping at
 * the first step that fails. The steps run in a fixed order: open the file read-write, choose the
 * game pair and check the save for it, optionally back it up, then write. Each step leaves its
 * result and error in the outcome. The outcome keeps the open file only when the write succeeded.
 */
#include "save/SaveWrite.hpp"

#include "save/SaveBackup.hpp"
#include "save/SaveWriter.hpp"

namespace varnel {

namespace {

using Result = SaveWriteOutcome::Result;

// The game to write for: the one asked for, or the one the save is of.
// Leaves the outcome's result set when the save is refused.
bool choosePair(FileStream& file, const SaveWriteRequest& request, SaveWriteOutcome& outcome) {
    const std::vector<GamePair> games = pairsOfSave(file);
    // True only when the save verifies for exactly one game, and that game keeps its doodle in a
    // general block.
    const bool earlierGame = games.size() == 1 && hasGeneralBlock(games.front());
    // The requested pair is overridden by the save's own game only when earlierGameFromSave is set
    // and the save is of an earlier game.
    if (request.pair && !(request.earlierGameFromSave && earlierGame)) {
        outcome.pair = *request.pair;
    } else {
        if (games.size() > 1) {
            outcome.result = Result::PairUnknown;
            return false;
        }
        // A save of no game is refused for the pair that is tried first.
        outcome.pair = games.empty() ? GamePair::BlackWhite2 : games.front();
    }
    outcome.refusal = checkSaveForWriting(file, outcome.pair);
    if (outcome.refusal == SaveCheck::Ok) return true;
    // For the refusal text, this records a game the save verifies for other than the one tried. If
    // there are several, the last such one wins. If there are none, the default stays.
    for (const GamePair game : games) {
        if (game != outcome.pair) outcome.gameOfSave = game;
    }
    outcome.result = Result::Refused;
    return false;
}

bool backUp(FileStream& file, const SaveWriteRequest& request, SaveWriteOutcome& outcome) {
    // No folder means no backup is wanted, which counts as success.
    if (!request.backupFolder) return true;
    try {
        outcome.backup = backUpSave(file, *request.backupFolder);
        // The callback runs before the write starts, so the caller learns the backup's path even
        // if the write later fails.
        if (request.backupMade) request.backupMade(outcome.backup);
        return true;
    } catch (const FileError& error) {
        outcome.error = error;
        outcome.result = Result::BackupFailed;
        return false;
    }
}

}  // namespace

std::vector<std::uint32_t> SaveWriteOutcome::damagedCopies() const {
    std::vector<std::uint32_t> copies;
    // Erased copies are not listed, even though their checks fail.
    for (std::uint32_t copy = 0; copy < before.size(); ++copy) {
        if (!before[copy].allHold() && !before[copy].erased) copies.push_back(copy);
    }
    return copies;
}

SaveWriteOutcome writeDoodleToSaveFile(const SaveWriteRequest& request) {
    SaveWriteOutcome outcome;
    std::unique_ptr<FileStream> file;
    try {
        file = request.openFile(request.save, FileAccess::ReadWrite);
    } catch (const FileError& error) {
        outcome.error = error;
    }
    // The result is still the default CannotOpen here. Error is set only if the opener threw, not
    // if it returned null.
    if (!file) return outcome;  // CannotOpen
    try {
        if (!choosePair(*file, request, outcome) || !backUp(*file, request, outcome)) {
            return outcome;
        }
        outcome.before = writeDoodleToSave(*file, request.doodle, outcome.pair);
    } catch (const SavePartlyWritten& error) {
        outcome.error = error;
        outcome.result = Result::PartlyWritten;
        return outcome;
    } catch (const FileError& error) {
        outcome.error = error;
        outcome.result = Result::Failed;
        return outcome;
    }
    outcome.result = Result::Written;
    // The file is handed over only here. On every other return it is destroyed, which closes it.
    outcome.file = std::move(file);
    return outcome;
}

}  // namespace varnel
