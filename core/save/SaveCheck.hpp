#pragma once

#include <vector>

#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

// Whether a file may receive a doodle for the selected game pair, and if not,
// why. Writing at fixed positions into anything but a save of that pair
// ruins unrelated data, so nothing is written unless the answer is Ok.
enum class SaveCheck {
    Ok,
    OtherPair,     // a valid save, but of the pair that is not selected
    TooShort,      // the file ends before the last position a write touches
    TableInvalid,  // the checksum table verifies in neither copy
    BothCopiesDamaged,  // a checksum fails in each copy: no whole copy is left to keep
};

SaveCheck checkSaveForWriting(FileStream& file, GamePair selected);

// The game pairs that the file is a save of - long enough, with a checksum
// table that verifies in at least one copy - whether or not a copy is
// damaged: the pair of a save, nothing for any other file.
std::vector<GamePair> pairsOfSave(FileStream& file);

}  // namespace varnel
