#include "Console.hpp"

#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "platform/FileError.hpp"

namespace varnel::cli {

namespace {

#ifdef _WIN32
// The console's own output code page, while varnel-cli has it on UTF-8; 0
// when it was left alone.
UINT savedConsoleCodePage = 0;

void giveBackCodePage() {
    if (savedConsoleCodePage != 0) ::SetConsoleOutputCP(savedConsoleCodePage);
}

BOOL WINAPI onConsoleControl(DWORD) {
    giveBackCodePage();
    return FALSE;  // the program ends as it would have
}
#endif

void writeLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

#ifdef _WIN32
ConsoleSession::ConsoleSession() {
    // The output's bytes as written: the C runtime would make "\n" "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The texts are UTF-8; a console shows them only in its UTF-8 code page.
    const UINT codePage = ::GetConsoleOutputCP();
    if (codePage != 0 && codePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        savedConsoleCodePage = codePage;
        ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
    }
}

ConsoleSession::~ConsoleSession() {
    if (savedConsoleCodePage == 0) return;
    ::SetConsoleCtrlHandler(onConsoleControl, FALSE);
    giveBackCodePage();
    savedConsoleCodePage = 0;
}
#else
ConsoleSession::ConsoleSession() = default;
ConsoleSession::~ConsoleSession() = default;
#endif

void printLine(std::string_view text) { writeLine(stdout, text); }

void printErrorLine(std::string_view text) { writeLine(stderr, text); }

int succeed(std::string_view text, const std::filesystem::path& file) {
    printLine(text);
    printLine(pathToUtf8(file));
    return kSuccess;
}

int fail(std::string_view text, const std::filesystem::path& file) {
    printErrorLine(text);
    printErrorLine(pathToUtf8(file));
    return kFailure;
}

}  // namespace varnel::cli
