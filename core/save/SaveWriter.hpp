#pragma once

#include "doodle/Doodle.hpp"
#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

// Writes the doodle into both copies of a save of the given pair and repairs
// in each copy the block checksum, its entry in the checksum table and the
// table checksum. Only those bytes change. The first copy is finished before
// the second is touched, so a failure (FileError, nothing undone) always
// leaves at least one copy whose checksums hold. The caller checks the file
// first with CheckSaveForWriting.
void WriteDoodleToSave(FileStream& file, const Doodle& doodle, GamePair pair);

}  // namespace varnel
