#include "save/SaveWrite.hpp"

#include "save/SaveBackup.hpp"
#include "save/SaveWriter.hpp"

namespace varnel {

namespace {

using Result = SaveWriteOutcome::Result;

// The pair to write for: the one asked for, or the one the save is of.
// Leaves the outcome's result set when the save is refused.
bool choosePair(FileStream& file, const std::optional<GamePair>& requested, SaveWriteOutcome& outcome) {
    if (requested) {
        outcome.pair = *requested;
    } else {
        const std::vector<GamePair> pairs = pairsOfSave(file);
        if (pairs.size() > 1) {
            outcome.result = Result::PairUnknown;
            return false;
        }
        // A save of neither pair is refused for the pair that is tried first.
        outcome.pair = pairs.empty() ? GamePair::BlackWhite2 : pairs.front();
    }
    outcome.refusal = checkSaveForWriting(file, outcome.pair);
    if (outcome.refusal == SaveCheck::Ok) return true;
    outcome.result = Result::Refused;
    return false;
}

bool backUp(FileStream& file, const SaveWriteRequest& request, SaveWriteOutcome& outcome) {
    if (!request.backupFolder) return true;
    try {
        outcome.backup = backUpSave(file, *request.backupFolder);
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
    for (std::uint32_t copy = 0; copy < before.size(); ++copy) {
        if (!before[copy].allHold()) copies.push_back(copy);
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
    if (!file) return outcome;  // CannotOpen
    try {
        if (!choosePair(*file, request.pair, outcome) || !backUp(*file, request, outcome)) {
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
    outcome.file = std::move(file);
    return outcome;
}

}  // namespace varnel
