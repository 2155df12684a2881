#pragma once

#include <filesystem>
#include <string>

namespace varnel {

// The path made absolute, for messages that name the file in full; the path
// as given when the system cannot tell.
std::filesystem::path fullPath(const std::filesystem::path& path);

// The full path, and for a link the path of the file it points to, so that a
// replacement keeps the link and makes its new file on that file's disk. A
// path where nothing exists yet is only made absolute.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

#ifdef _WIN32
// The path as the file layer hands it to Windows: full, and with the prefix
// \\?\ that lifts the limit of 260 characters, which a new file's name beside
// a long one would exceed.
std::wstring systemPath(const std::filesystem::path& path);
#endif

}  // namespace varnel
