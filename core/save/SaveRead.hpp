#pragma once

#include <vector>

#include "doodle/Doodle.hpp"
#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

struct SaveRead {
    Doodle doodle;
    // The games the file is a save of (pairsOfSave); none for any other file.
    std::vector<GamePair> games;
};

// The doodle a file shows and the games it is a save of. A save of one of
// the earlier games shows the doodle of the copy the game loads; any other
// file the bytes where the later games keep the doodle, which a damaged save
// may still hold. A failing move or read raises FileError.
SaveRead readSave(FileStream& file);

}  // namespace varnel
