#pragma once

#include <ctime>
#include <filesystem>

namespace varnel {

class FileStream;

// Copies the whole save, as it is, into a new file in folder, which is made
// when missing. The file is named after the save and the local time, as
// "game.sav.20261216-053012.bak", or "game.sav.20261216-053012-2.bak" and on
// when that name is taken, so that no backup ever replaces another. The copy
// is on the disk when this returns its path. Raises FileError telling why
// no backup could be made; no part of one is left then.
std::filesystem::path BackUpSave(FileStream& save, const std::filesystem::path& folder,
                                 std::time_t now = std::time(nullptr));

}  // namespace varnel
