#pragma once

#include <QString>

namespace varnel {

// Varnel's name as Qt knows it, the same in the window and varnel-cli, so
// that both find one data folder (where the backups of saves live) and one
// set of settings.
inline constexpr char kApplicationName[] = "Varnel";

// The executable's file name without its extension ("tool" for tool.exe):
// the caption of every message box that has none of its own, so a renamed
// copy of the program calls itself by its new name.
QString executableBaseName();
QString executableBaseNameFromPath(const QString& executablePath);

}  // namespace varnel
