#include "Translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

constexpr char kUserTextsContext[] = "varnel::UserTexts";

std::string translateUserText(std::string_view text) {
    return QCoreApplication::translate(kUserTextsContext, std::string(text).c_str()).toStdString();
}

// Qt's own texts in Simplified Chinese, as Varnel's are: from Qt's
// translations folder, or else from the copy a program built with a static
// Qt carries in its resources (:/i18n). Without either, Qt's English stays.
void installQtChineseTexts(QCoreApplication& application) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* texts = new QTranslator(&application);
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/i18n")}) {
        if (texts->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(texts);
            return;
        }
    }
    delete texts;
}

// Varnel's English, built into both programs from i18n/varnel_en.ts.
void installVarnelEnglish(QCoreApplication& application) {
    auto* texts = new QTranslator(&application);
    if (!texts->load(QStringLiteral(":/varnel/i18n/varnel_en.qm"))) {
        delete texts;
        return;
    }
    QCoreApplication::installTranslator(texts);
    installTextTranslator(translateUserText);
}

}  // namespace

Language languageOfLocaleName(const QString& name) {
    // The language part alone: "zh" of "zh_CN.UTF-8", "zh-Hans-CN" or "zh@latin".
    const QString language = name.section(QLatin1Char('.'), 0, 0)
                                 .section(QLatin1Char('@'), 0, 0)
                                 .section(QLatin1Char('_'), 0, 0)
                                 .section(QLatin1Char('-'), 0, 0);
    if (language.isEmpty() || language == QLatin1String("C") || language == QLatin1String("POSIX")) {
        return Language::Chinese;
    }
    return language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0 ? Language::Chinese : Language::English;
}

Language systemLanguage() {
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    return languageOfLocaleName(languages.isEmpty() ? system.name() : languages.constFirst());
}

Language chosenLanguage() {
    const QString chosen = qEnvironmentVariable(kLanguageVariable);
    return chosen.isEmpty() ? systemLanguage() : languageOfLocaleName(chosen);
}

Language installTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return Language::Chinese;
    const Language language = chosenLanguage();
    if (language == Language::English) {
        installVarnelEnglish(*application);
    } else {
        installQtChineseTexts(*application);
    }
    return language;
}

QString userText(std::string_view text) { return QString::fromStdString(translated(text)); }

}  // namespace varnel
