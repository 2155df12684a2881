#include <QCoreApplication>

#include "Arguments.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "ApplicationNames.hpp"
#include "Translations.hpp"
#include "platform/File.hpp"

// No display is needed: the picture readers come as plugins of Qt Gui, which
// QCoreApplication finds.
int main(int argc, char* argv[]) {
    // A file-size limit or a closed output fails the write that meets it, an
    // error like any other, instead of ending varnel-cli half-way.
    varnel::ReportWriteFailuresAsErrors();
    const varnel::cli::ConsoleSession console;
    QCoreApplication application(argc, argv);
    // Shared with the window: the backups of saves live in Varnel's data folder.
    QCoreApplication::setApplicationName(QString::fromLatin1(varnel::kApplicationName));

    // Chinese or English, as the system's language asks; the parser's own
    // texts (an unknown option) follow.
    varnel::installTranslations();

#ifdef _WIN32
    // Windows hands Qt the command line as UTF-16 text: nothing is lost.
    return varnel::cli::Run(QCoreApplication::arguments());
#else
    // File names are bytes here; QCoreApplication::arguments() would replace
    // those that are not UTF-8.
    return varnel::cli::Run(varnel::cli::ArgumentsFromBytes(argc, argv));
#endif
}
