#pragma once

#include <vector>

#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

// Whether a file may receive a doodle for the selected game, and if not,
// why. Writing at fixed positions into anything but a save of that pair
// ruins unrelated data, so nothing is written unless the answer is Ok.
enum class SaveCheck {
    Ok,
    OtherPair,          // a valid save, but of a game that is not selected
    TooShort,           // the file ends before the last position a write touches
    TableInvalid,       // the checksum table verifies in neither copy; for the
                        // earlier games, neither copy's footer names the family
    BothCopiesDamaged,  // a checksum fails in each copy: no whole copy is left to keep
};

SaveCheck checkSaveForWriting(FileStream& file, GamePair selected);

// The games that the file is a save of - long enough, with a checksum table
// that verifies in at least one copy, or for the earlier games a footer that
// names the family - whether or not a copy is damaged: the game of a save,
// nothing for any other file.
std::vector<GamePair> pairsOfSave(FileStream& file);

}  // namespace varnel
