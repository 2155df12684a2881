#pragma once

#include <QString>
#include <filesystem>

namespace varnel {

// Paths between Qt and the file layer, in the system's own encoding for file
// names, so that a name Qt was given opens the file Qt meant.
std::filesystem::path pathFromQString(const QString& path);
QString qStringFromPath(const std::filesystem::path& path);

}  // namespace varnel
