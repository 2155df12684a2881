#pragma once

#include <filesystem>
#include <memory>

namespace varnel {

// The file a replacement takes the place of, claimed for as long as the
// replacement runs. Each platform's file layer provides it; replaceFileContent
// is the only user.
class ReplaceTarget {
public:
    virtual ~ReplaceTarget() = default;

    virtual const std::filesystem::path& path() const = 0;
    // Moves the finished and closed file at newPath into the target's place,
    // with the old file's permissions. Raises FileError; the old file is then
    // where and as it was.
    virtual void takeFrom(const std::filesystem::path& newPath) = 0;
};

// target is a full path with any links followed. Raises FileError when the
// file there must not be replaced: read-only, held by another command or
// program, or not a regular file. A missing file can be claimed: there is
// nothing to keep.
std::unique_ptr<ReplaceTarget> claimReplaceTarget(std::filesystem::path target);

// A name in the target's folder, so that moving the new file into place is a
// rename on the same disk, and one that no other run picks.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target);

}  // namespace varnel
