#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "doodle/Doodle.hpp"
#include "platform/FileError.hpp"
#include "save/SaveVerify.hpp"
#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

// Puts the doodle into both copies of a save of the given pair held in
// memory, the whole file from its first byte, and repairs in each copy the
// block checksum, its entry in the checksum table and the table checksum.
// Only those bytes change. Damage is never made invisible: a table checksum
// that was wrong is left wrong unless every entry of the table is right
// after the write. Returns what both copies were like before. The save must
// reach endOfDoodleWrite(layout); shorter raises std::length_error.
// For the earlier games, the doodle goes into each whole copy of the general
// block, whose checksum is made anew; a copy that is not whole keeps every
// byte. The save must reach endOfGeneralBlocks(layout).
std::vector<CopyReport> patchSave(std::span<std::uint8_t> save, const Doodle& doodle, GamePair pair);

// Raised by writeDoodleToSave when a file operation fails after the first
// byte was sent to the file: the save may now be part written.
class SavePartlyWritten : public FileError {
public:
    explicit SavePartlyWritten(const FileError& cause) : FileError(cause) {}
};

// Writes the doodle into both copies of a save of the given pair, as
// patchSave does in memory, and returns what both copies were like before.
// Into the earlier games' saves, the older whole copy first, the one the game
// loads last, so that whenever the writing stops the game finds a whole copy.
// The part of the file it changes is read once; then one copy is written
// and put on the disk, and only then the other, and that too is on the disk
// when this returns. A copy that was damaged is written first, so that the
// whole one keeps all its checksums right until the damaged one is on the
// disk; with both copies whole, whenever the writing stops - a failure, a
// crash, a power cut - at least one copy has all its checksums right. A
// failure raises FileError when nothing was written yet, SavePartlyWritten
// after; nothing is undone. The caller checks the file first with
// checkSaveForWriting.
std::vector<CopyReport> writeDoodleToSave(FileStream& file, const Doodle& doodle, GamePair pair);

}  // namespace varnel
