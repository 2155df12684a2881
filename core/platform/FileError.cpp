#include "platform/FileError.hpp"

#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

// A failure of the file layer: %1 what failed, %2 the file's path; then,
// where the system gave one, %1 its error number and %2 its own text.
constexpr std::string_view kFileErrorAt = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "%1：\n%2");
constexpr std::string_view kSystemError = VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "\n（系统错误 %1：%2）");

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

std::string_view fileErrorText(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::Missing: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件或文件夹不存在");
        case FileErrorKind::Folder: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "这是文件夹，不是文件");
        case FileErrorKind::NotAFile: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "这不是普通文件");
        case FileErrorKind::ReadOnly: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件或磁盘是只读的");
        case FileErrorKind::NoPermission:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "没有访问此文件或文件夹的权限");
        case FileErrorKind::InUse: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件正被其它程序使用");
        case FileErrorKind::Exists: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件已存在");
        case FileErrorKind::NotAFolder:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "无法建立文件夹，路径上有同名的文件");
        case FileErrorKind::Open: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能打开文件");
        case FileErrorKind::Create: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "未能创建文件");
        case FileErrorKind::Seek: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "移动文件读写位置时出错");
        case FileErrorKind::Read: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "读取文件时出错");
        case FileErrorKind::Write: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "写入文件时出错");
        case FileErrorKind::DiskFull:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts",
                                         "磁盘空间不足（或超出了磁盘配额、文件大小上限），无法写完文件");
        case FileErrorKind::UnexpectedEnd:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "文件意外结束（可能正被其它程序改动）");
        case FileErrorKind::Query: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "获取文件信息时出错");
        case FileErrorKind::Replace: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "无法用新写好的文件替换原文件");
        case FileErrorKind::Restore:
            return VARNEL_TRANSLATE_NOOP(
                "varnel::UserTexts",
                "无法用新写好的文件替换原文件，也没能把原文件移回原处；原文件现在是这个隐藏的文件");
        case FileErrorKind::LeftOver:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts",
                                         "新文件已写好，但无法删除替换时留下的这个隐藏文件（原文件的旧内容）");
    }
    return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "访问文件时出错");
}

FileError::FileError(std::filesystem::path path, FileErrorKind kind, int systemError)
    : std::runtime_error(std::string(fileErrorText(kind))),
      m_path(std::move(path)),
      m_kind(kind),
      m_systemError(systemError) {}

std::string pathToUtf8(const std::filesystem::path& path) { return nameToUtf8(path.native()); }

std::string describeFileError(const FileError& error) {
    std::string text =
        withArguments(translated(kFileErrorAt), {translated(fileErrorText(error.kind())), pathToUtf8(error.path())});
    if (error.systemError() != 0) {
        text += withArguments(translated(kSystemError),
                              {std::to_string(error.systemError()), systemErrorText(error.systemError())});
    }
    return text;
}

}  // namespace varnel
