#include <random>
#include <string>

#include "platform/File.hpp"
#include "platform/Paths.hpp"
#include "platform/ReplaceTarget.hpp"

namespace varnel {

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target) {
    std::random_device device;
    std::string tag(16, '0');
    for (char& digit : tag) digit = "0123456789abcdef"[device() % 16];
    // ".out.bmp.0123456789abcdef.tmp": hidden where a leading dot hides.
    std::filesystem::path name(".");
    name += target.filename();
    name += "." + tag + ".tmp";
    return target.parent_path() / name;
}

bool ReplaceFileContent(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                        const FileCreator& createNew) {
    const auto target = ClaimReplaceTarget(ResolvedPath(path));
    if (!target) return false;
    const std::filesystem::path newPath = TemporaryPathBeside(target->Path());
    auto file = createNew(newPath);
    if (!file) return false;
    try {
        file->Write(content);
        file->Flush();
        // Closed before the move: Windows moves no file that is open without sharing.
        file.reset();
        target->TakeFrom(newPath);
    } catch (...) {
        file.reset();
        std::error_code ignored;
        std::filesystem::remove(newPath, ignored);
        throw;
    }
    return true;
}

}  // namespace varnel
