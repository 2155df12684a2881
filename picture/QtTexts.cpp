#include "QtTexts.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace varnel {

void InstallQtChineseTexts() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* texts = new QTranslator(application);  // the application owns it
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/i18n")}) {
        if (texts->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(texts);
            return;
        }
    }
    delete texts;
}

}  // namespace varnel
