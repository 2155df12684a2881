#pragma once

#include <QString>
#include <filesystem>

namespace varnel {

// Paths between Qt and the file layer, in the system's own encoding for file
// names, so that a name Qt was given opens the file Qt meant.
std::filesystem::path PathFromQString(const QString& path);
QString QStringFromPath(const std::filesystem::path& path);

// The name the window and varnel-cli both give themselves, so that Qt finds
// the same data folder for both.
inline constexpr char kApplicationName[] = "Varnel";

// Where the window and varnel-cli keep each save as it was before they wrote
// into it: backups/ in Varnel's folder of the user's data, as Qt names it
// (~/.local/share/Varnel/backups on Linux, or under $XDG_DATA_HOME when that
// is set; %LOCALAPPDATA%\Varnel\backups on Windows). Empty when the system
// names no such folder.
std::filesystem::path SaveBackupFolder();

}  // namespace varnel
