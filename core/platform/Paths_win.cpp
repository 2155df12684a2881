#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string_view>

#include "platform/Paths.hpp"

namespace varnel {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

bool startsWith(std::wstring_view text, std::wstring_view start) { return text.substr(0, start.size()) == start; }

// What every Windows file function makes of a path: absolute, "." and ".."
// resolved, "/" turned into "\", trailing dots and spaces dropped; a path
// with the \\?\ prefix is taken as it is. Empty when the system cannot tell.
std::wstring fullPathName(const std::wstring& path) {
    if (startsWith(path, kLongPrefix)) return path;  // wine's GetFullPathNameW would still drop a final dot
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return {};
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);  // too small: length is the size needed, with the final zero
    }
}

// The final path of an open file, in the \\?\ form; empty when the system
// cannot tell.
std::wstring finalPathName(HANDLE handle) {
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length);
    }
}

// The path as people write it, without the \\?\ prefix, as long as that
// still names the same file: a name with a trailing dot, or a device's name
// such as "nul", keeps the prefix.
std::wstring withoutLongPrefix(const std::wstring& path) {
    std::wstring plain;
    if (startsWith(path, kLongUncPrefix)) {
        plain = L"\\\\" + path.substr(kLongUncPrefix.size());
    } else if (startsWith(path, kLongPrefix)) {
        plain = path.substr(kLongPrefix.size());
    } else {
        return path;
    }
    return fullPathName(plain) == plain ? plain : path;
}

}  // namespace

// std::filesystem::absolute is not used: MinGW's makes \\?\C:\... a path on the
// current drive, Z:\?\C:\... or the like, and its canonical() follows no links.
std::filesystem::path fullPath(const std::filesystem::path& path) {
    const std::wstring full = fullPathName(path.native());
    return full.empty() ? path : std::filesystem::path(full);
}

std::filesystem::path resolvedPath(const std::filesystem::path& path) {
    // Opening follows every link on the way; the open file knows where it
    // is. No access is asked for, so a file that another program holds
    // resolves too (and is refused later, when it is claimed).
    const HANDLE handle =
        ::CreateFileW(systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return fullPath(path);
    // A device has no final path on a disk (wine would give one under Z:).
    const std::wstring final = ::GetFileType(handle) == FILE_TYPE_DISK ? finalPathName(handle) : std::wstring();
    ::CloseHandle(handle);
    return final.empty() ? fullPath(path) : std::filesystem::path(withoutLongPrefix(final));
}

std::wstring systemPath(const std::filesystem::path& path) {
    const std::wstring full = fullPathName(path.native());
    if (full.empty()) return path.native();
    if (startsWith(full, kLongPrefix) || startsWith(full, kDevicePrefix)) return full;
    if (startsWith(full, L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
    return std::wstring(kLongPrefix) + full;
}

}  // namespace varnel
