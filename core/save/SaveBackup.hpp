#pragma once

#include <ctime>
#include <filesystem>

namespace varnel {

class FileStream;

// Copies the whole save, as it is, into a new file in folder, which is made
// when missing, readable by the user alone. The file is named after the save
// and the local time, as "game.sav.20261216-053012.bak", or
// "game.sav.20261216-053012-2.bak" and on when that name is taken, so that no
// backup ever replaces another; the middle of a save's name too long for
// that is cut out. The copy is written under the name with ".part" added and
// takes its own name only once it is whole on the disk, so a file under a
// backup's name is always a whole one; parts that a crash left are removed
// here. A backup has the save's permission bits. Returns its path; raises
// FileError telling why no backup could be made, and no part of one is left
// then.
std::filesystem::path backUpSave(FileStream& save, const std::filesystem::path& folder,
                                 std::time_t now = std::time(nullptr));

}  // namespace varnel
