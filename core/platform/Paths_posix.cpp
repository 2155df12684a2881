#include "platform/Paths.hpp"

namespace varnel {

std::filesystem::path fullPath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.empty() ? path : full;
}

std::filesystem::path resolvedPath(const std::filesystem::path& path) {
    std::error_code failed;
    std::filesystem::path resolved = std::filesystem::canonical(path, failed);
    return failed ? fullPath(path) : resolved;
}

}  // namespace varnel
