#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "doodle/Doodle.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveVerify.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveLayout.hpp"

namespace varnel {

// Writing a doodle into a save file, every step of it: open the save, check
// it, back it up, write both copies. The window and varnel-cli only tell
// the outcome.
struct SaveWriteRequest {
    std::filesystem::path save;
    Doodle doodle;
    // None: the game the save is of, when it is of exactly one.
    std::optional<GamePair> pair;
    // None: no backup is made.
    std::optional<std::filesystem::path> backupFolder;
    FileOpener openFile = openExistingFileOrThrow;
    // Told the backup's path as soon as it is made, before the save is touched.
    std::function<void(const std::filesystem::path&)> backupMade;
    // The window's buttons choose between 黑/白 and 黑2/白2 alone: set, a save
    // of one of the earlier games is written as that game whatever pair is
    // asked.
    bool earlierGameFromSave = false;
};

struct SaveWriteOutcome {
    enum class Result {
        CannotOpen,     // the opener gave nothing or raised `error`; nothing written
        Refused,        // not a save that may take the doodle: `refusal` tells why
        PairUnknown,    // no game asked for, and the save verifies for more than one
        Failed,         // reading the save failed (`error`); nothing written
        BackupFailed,   // no backup could be made (`error`); nothing written
        Written,        // both copies are on the disk
        PartlyWritten,  // writing failed part-way (`error`): the save may be part written
    };

    Result result = Result::CannotOpen;
    SaveCheck refusal = SaveCheck::Ok;
    GamePair pair = GamePair::BlackWhite2;        // the game written for, once known
    GamePair gameOfSave = GamePair::BlackWhite2;  // refused as OtherPair: the game the save is of
    std::optional<FileError> error;
    std::filesystem::path backup;  // the backup made; empty when none was
    // Both copies as they were before the write, once the write began.
    std::vector<CopyReport> before;
    // After Written, the save, still open and locked, for as long as the
    // outcome is held; closed in every other case.
    std::unique_ptr<FileStream> file;

    // The copies (0 for the first) that a checksum failed in before the write.
    std::vector<std::uint32_t> damagedCopies() const;
};

SaveWriteOutcome writeDoodleToSaveFile(const SaveWriteRequest& request);

}  // namespace varnel
