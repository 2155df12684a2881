#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "CloseAfterFirstPaint.hpp"
#include "MainWindow.hpp"
#include "ApplicationNames.hpp"
#include "QtPath.hpp"
#include "Translations.hpp"
#include "platform/File.hpp"
#include "version/Version.hpp"

namespace {

// The file named on the command line (a desktop entry's %f), exactly as
// given: on Windows from the UTF-16 command line, elsewhere the bytes of
// argv, which Qt has stripped of its own options by now. Of several files,
// the first.
std::optional<std::filesystem::path> fileToOpen([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
#ifdef _WIN32
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.at(1).isEmpty()) return std::nullopt;
    return varnel::pathFromQString(arguments.at(1));
#else
    if (argc < 2 || argv[1][0] == '\0') return std::nullopt;
    return std::filesystem::path(argv[1]);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file-size limit fails the write that meets it instead of ending Varnel.
    varnel::reportWriteFailuresAsErrors();
    // Answered before anything needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
#ifdef _WIN32
        // A window program has no console of its own: it answers in the one
        // it was started from, if any, with LF line ends as varnel-cli.
        if (::GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
        }
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        std::printf("varnel %s\n", varnel::kVersion.data());
        return 0;
    }

    QApplication application(argc, argv);
    // Shared with varnel-cli: the backups of saves live in Varnel's data folder.
    QApplication::setApplicationName(QString::fromLatin1(varnel::kApplicationName));
    QApplication::setApplicationVersion(
        QString::fromLatin1(varnel::kVersion.data(), qsizetype(varnel::kVersion.size())));

    // Chinese or English, as VARNEL_LANGUAGE or the system's language asks; Qt's own dialogs
    // (file pickers, buttons) follow.
    varnel::installTranslations();

    const varnel::CloseAfterFirstPaint closeForMeasuring;

    // The window runs modally; when it closes, however it closes, the
    // program ends with nothing saved.
    varnel::MainWindow window;
    // A file given by name is opened once the window is up, after the
    // start-up warning, as if the user had picked it.
    if (const auto file = fileToOpen(argc, argv)) {
        QTimer::singleShot(0, &window, [&window, path = *file] { window.openFile(path); });
    }
    window.exec();
    return 0;
}
