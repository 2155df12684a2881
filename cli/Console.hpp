#pragma once

#include <filesystem>
#include <string_view>

namespace varnel::cli {

// How varnel-cli ends, for the scripts that run it.
enum ExitStatus : int {
    kSuccess = 0,
    kFailure = 1,     // refused or failed; nothing was written
    kUsageError = 2,  // the command line itself is wrong
};

// UTF-8 text, a line break added, on standard output or standard error.
void PrintLine(std::string_view text);
void PrintErrorLine(std::string_view text);

// A command's outcome for one file: the text, then the file on a line of its
// own, the way a file error names its file.
int Succeed(std::string_view text, const std::filesystem::path& file);
int Fail(std::string_view text, const std::filesystem::path& file);

}  // namespace varnel::cli
