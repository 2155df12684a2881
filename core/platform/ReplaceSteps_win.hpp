#pragma once

#include <filesystem>

namespace varnel {

// The steps of a replacement on Windows that follow ReplaceFileW, which
// first moves the old file to a backup name beside it, then the new file
// into its place. Apart so that tests can stage each of their failures.

// After ReplaceFileW failed with replaceError: the old file, when it is under
// the backup name and nothing is at target, moves back. Raises FileError of
// kind Replace naming target when the old file is there again (or never
// left), of kind Restore naming the backup when it could not go back.
[[noreturn]] void recoverFromFailedReplace(const std::filesystem::path& target, const std::filesystem::path& backup,
                                           unsigned long replaceError);

// After ReplaceFileW succeeded: removes the old file from under the backup
// name, or raises FileError of kind LeftOver naming it.
void removeBackup(const std::filesystem::path& backup);

}  // namespace varnel
