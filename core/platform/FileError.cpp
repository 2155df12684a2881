#include "platform/FileError.hpp"

#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

// Linux and macOS: the name's bytes, UTF-8 by convention.
[[maybe_unused]] std::string nameToUtf8(const std::string& name) { return name; }

// Windows: UTF-16, in which path::u8string() raises on an unpaired surrogate.
[[maybe_unused]] std::string nameToUtf8(std::wstring name) {
    const auto isHigh = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto isLow = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (isHigh(name[i]) && i + 1 < name.size() && isLow(name[i + 1])) {
            ++i;
        } else if (isHigh(name[i]) || isLow(name[i])) {
            name[i] = 0xFFFD;
        }
    }
    const std::u8string utf8 = std::filesystem::path(name).u8string();
    return {utf8.begin(), utf8.end()};
}

}  // namespace

FileError::FileError(std::filesystem::path path, FileErrorKind kind, int systemError)
    : std::runtime_error(std::string(fileErrorText(kind))), m_path(std::move(path)), m_kind(kind),
      m_systemError(systemError) {}

std::string pathToUtf8(const std::filesystem::path& path) { return nameToUtf8(path.native()); }

std::string describeFileError(const FileError& error) {
    std::string text = withArguments(translated(kFileErrorAt),
                                     {translated(fileErrorText(error.kind())), pathToUtf8(error.path())});
    if (error.systemError() != 0) {
        text += withArguments(translated(kSystemError),
                              {std::to_string(error.systemError()), systemErrorText(error.systemError())});
    }
    return text;
}

}  // namespace varnel
