#include "Console.hpp"

#include <cstdio>

#include "platform/FileError.hpp"

namespace varnel::cli {

namespace {

void WriteLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void PrintLine(std::string_view text) { WriteLine(stdout, text); }

void PrintErrorLine(std::string_view text) { WriteLine(stderr, text); }

int Succeed(std::string_view text, const std::filesystem::path& file) {
    PrintLine(text);
    PrintLine(PathToUtf8(file));
    return kSuccess;
}

int Fail(std::string_view text, const std::filesystem::path& file) {
    PrintErrorLine(text);
    PrintErrorLine(PathToUtf8(file));
    return kFailure;
}

}  // namespace varnel::cli
