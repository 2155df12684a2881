#pragma once

#include <filesystem>
#include <string_view>

namespace varnel::cli {

// How varnel-cli ends, for the scripts that run it.
enum ExitStatus : int {
    kSuccess = 0,
    kFailure = 1,        // refused or failed; nothing was written
    kUsageError = 2,     // the command line itself is wrong
    kPartlyWritten = 3,  // writing into the save failed part-way: it may be part written
};

// Readies the console for varnel-cli's output for as long as it lives. On
// Windows: the UTF-8 code page, and "\n" written as it is, not as "\r\n"; the
// console gets its own code page back at the end, also when Ctrl+C ends the
// program. Elsewhere there is nothing to do.
class ConsoleSession {
public:
    ConsoleSession();
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
};

// UTF-8 text, a line break added, on standard output or standard error.
void printLine(std::string_view text);
void printErrorLine(std::string_view text);

// A command's outcome for one file: the text, then the file on a line of its
// own, the way a file error names its file.
int succeed(std::string_view text, const std::filesystem::path& file);
int fail(std::string_view text, const std::filesystem::path& file);

}  // namespace varnel::cli
