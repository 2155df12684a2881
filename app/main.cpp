#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "MainWindow.hpp"
#include "QtPath.hpp"
#include "version/Version.hpp"

int main(int argc, char* argv[]) {
    // Answered before anything needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("varnel %s\n", varnel::kVersion.data());
        return 0;
    }

    QApplication application(argc, argv);
    // Shared with varnel-cli: the backups of saves live in Varnel's data folder.
    QApplication::setApplicationName(QString::fromLatin1(varnel::kApplicationName));
    QApplication::setApplicationVersion(
        QString::fromLatin1(varnel::kVersion.data(), qsizetype(varnel::kVersion.size())));

    // Varnel speaks Chinese, so Qt's own dialogs (file pickers, buttons) do too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    // The window runs modally; when it closes, however it closes, the
    // program ends with nothing saved.
    varnel::MainWindow window;
    window.exec();
    return 0;
}
