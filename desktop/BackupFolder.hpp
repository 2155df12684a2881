#pragma once

#include <filesystem>

namespace varnel {

// Where the window and varnel-cli keep each save as it was before they wrote
// into it: backups/ in Varnel's folder of the user's data, as Qt names it
// (~/.local/share/Varnel/backups on Linux, or under $XDG_DATA_HOME when that
// is set; %LOCALAPPDATA%\Varnel\backups on Windows). Empty when the system
// names no such folder. Needs the application object, named kApplicationName.
std::filesystem::path saveBackupFolder();

}  // namespace varnel
