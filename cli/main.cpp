#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <memory>
#include <string_view>

#include "Arguments.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "ApplicationNames.hpp"
#include "Translations.hpp"
#include "platform/File.hpp"

// No display is needed: the picture readers come as plugins of Qt Gui, which
// QCoreApplication finds. Only draw, whose text needs fonts, has a
// QGuiApplication; away from Windows it uses the offscreen platform unless
// told otherwise, so that it too runs without a display.
int main(int argc, char* argv[]) {
    // A file-size limit or a closed output fails the write that meets it, an
    // error like any other, instead of ending varnel-cli half-way.
    varnel::reportWriteFailuresAsErrors();
    const varnel::cli::ConsoleSession console;
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && std::string_view(argv[1]) == "draw") {
#ifndef _WIN32
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // Outside a desktop session the platform warns of what draw never
        // uses (no XDG_RUNTIME_DIR; under wine, the screens' scaling); the
        // command tells its own outcome.
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false\nqt.qpa.*.warning=false"));
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Shared with the window: the backups of saves live in Varnel's data folder.
    QCoreApplication::setApplicationName(QString::fromLatin1(varnel::kApplicationName));

    // Chinese or English, as VARNEL_LANGUAGE or the system's language asks; the parser's own
    // texts (an unknown option) follow.
    varnel::installTranslations();

#ifdef _WIN32
    // Windows hands Qt the command line as UTF-16 text: nothing is lost.
    return varnel::cli::run(QCoreApplication::arguments());
#else
    // File names are bytes here; QCoreApplication::arguments() would replace
    // those that are not UTF-8.
    return varnel::cli::run(varnel::cli::argumentsFromBytes(argc, argv));
#endif
}
