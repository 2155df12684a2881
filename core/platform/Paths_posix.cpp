#include "platform/Paths.hpp"

namespace varnel {

std::filesystem::path FullPath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.empty() ? path : full;
}

std::filesystem::path ResolvedPath(const std::filesystem::path& path) {
    std::error_code failed;
    std::filesystem::path resolved = std::filesystem::canonical(path, failed);
    return failed ? FullPath(path) : resolved;
}

}  // namespace varnel
