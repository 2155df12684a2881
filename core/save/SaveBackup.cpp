#include "save/SaveBackup.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

namespace {

// Far more backups of one save in one second than anyone makes; beyond it
// something else is wrong with the folder.
constexpr int kMostNamesTried = 1000;
constexpr std::size_t kCopyChunk = 64 * 1024;

std::string LocalTimeStamp(std::time_t now) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return {text.data(), length};
}

std::filesystem::path BackupName(const std::filesystem::path& save, const std::string& stamp, int attempt) {
    std::filesystem::path name = save.filename();
    name += "." + stamp;
    if (attempt > 1) {
        // Apart: "-" + std::to_string() draws a false -Wrestrict from GCC 12 at -O3.
        name += "-";
        name += std::to_string(attempt);
    }
    name += ".bak";
    return name;
}

}  // namespace

std::filesystem::path BackUpSave(FileStream& save, const std::filesystem::path& folder, std::time_t now) {
    if (folder.empty()) throw FileError(folder, FileErrorKind::Missing);
    CreateFolders(folder);
    const std::string stamp = LocalTimeStamp(now);
    std::unique_ptr<FileStream> backup;
    std::filesystem::path path;
    for (int attempt = 1; !backup; ++attempt) {
        path = folder / BackupName(save.Path(), stamp, attempt);
        try {
            backup = CreateNewFileOrThrow(path);
        } catch (const FileError& error) {
            if (error.kind() != FileErrorKind::Exists || attempt == kMostNamesTried) throw;
        }
    }
    const std::filesystem::path made = backup->Path();  // in full
    try {
        save.Seek(0, SeekFrom::Begin);
        std::vector<std::uint8_t> chunk(kCopyChunk);
        while (const std::size_t read = save.Read(chunk)) backup->Write(std::span(chunk).first(read));
        backup->Flush();
        backup.reset();
        SyncFolder(folder);
    } catch (...) {
        backup.reset();
        RemoveFile(made);
        throw;
    }
    return made;
}

}  // namespace varnel
