/*
 * Tells which games a file is a save of and reads the doodle it shows.
 */
#include "save/SaveRead.hpp"

#include "save/DoodleBlock.hpp"
#include "save/GeneralBlock.hpp"
#include "save/SaveCheck.hpp"

namespace varnel {

SaveRead readSave(FileStream& file) {
    SaveRead read;
    read.games = pairsOfSave(file);
    // Exactly one earlier family: read its loaded general-block copy; otherwise read the later
    // games' position.
    if (read.games.size() == 1 && hasGeneralBlock(read.games.front())) {
        read.doodle = readGeneralBlockDoodle(file, generalLayoutOf(read.games.front()));
    } else {
        readDoodleFromSave(file, read.doodle);
    }
    return read;
}

}  // namespace varnel
