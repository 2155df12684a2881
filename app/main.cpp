#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "MainWindow.hpp"
#include "version/Version.hpp"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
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
