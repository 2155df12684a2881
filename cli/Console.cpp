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
UINT g_consoleCodePage = 0;

void GiveBackCodePage() {
    if (g_consoleCodePage != 0) ::SetConsoleOutputCP(g_consoleCodePage);
}

BOOL WINAPI OnConsoleControl(DWORD) {
    GiveBackCodePage();
    return FALSE;  // the program ends as it would have
}
#endif

void WriteLine(std::FILE* stream, std::string_view text) {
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
        g_consoleCodePage = codePage;
        ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    }
}

ConsoleSession::~ConsoleSession() {
    if (g_consoleCodePage == 0) return;
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    GiveBackCodePage();
    g_consoleCodePage = 0;
}
#else
ConsoleSession::ConsoleSession() = default;
ConsoleSession::~ConsoleSession() = default;
#endif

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
