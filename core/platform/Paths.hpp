#pragma once

#include <filesystem>

namespace varnel {

// The path made absolute, for messages that name the file in full; the path
// as given when the system cannot tell.
std::filesystem::path FullPath(const std::filesystem::path& path);

// The full path, and for a link the path of the file it points to, so that a
// replacement keeps the link and makes its new file on that file's disk. A
// path where nothing exists yet is only made absolute.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

}  // namespace varnel
