#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <set>
#include <vector>

#include "Translations.hpp"

namespace varnel {
namespace {

TEST(Translations, ChineseForChineseAndNoLanguageEnglishForEveryOther) {
    const struct {
        const char* name;
        Language language;
    } cases[] = {
        {"zh_CN", Language::Chinese},      {"zh_TW", Language::Chinese},       {"zh_CN.UTF-8", Language::Chinese},
        {"zh-Hant-TW", Language::Chinese}, {"zh", Language::Chinese},          {"C", Language::Chinese},
        {"C.UTF-8", Language::Chinese},    {"POSIX", Language::Chinese},       {"", Language::Chinese},
        {"en_US", Language::English},      {"en_US.UTF-8", Language::English}, {"de_DE", Language::English},
        {"de_DE@euro", Language::English}, {"ja-JP", Language::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageOfLocaleName(QString::fromLatin1(c.name)), c.language) << c.name;
    }
}

// VARNEL_LANGUAGE comes before the system's language, read as a locale name.
TEST(Translations, TheVariableChoosesBeforeTheSystem) {
    const QByteArray before = qgetenv(kLanguageVariable);
    const struct {
        const char* value;
        Language language;
    } cases[] = {
        {"zh", Language::Chinese},    {"zh_CN.UTF-8", Language::Chinese}, {"en", Language::English},
        {"en_US", Language::English}, {"de", Language::English},
    };
    for (const auto& c : cases) {
        qputenv(kLanguageVariable, c.value);
        EXPECT_EQ(chosenLanguage(), c.language) << c.value;
    }
    qputenv(kLanguageVariable, "");
    EXPECT_EQ(chosenLanguage(), systemLanguage());
    qputenv(kLanguageVariable, before);
}

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

std::vector<Message> readCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, {}});
        } else if (xml.name() == QLatin1String("source") && !messages.empty()) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            messages.back().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    return messages;
}

std::set<QString> placeholders(const QString& text) {
    std::set<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const auto& match : placeholder.globalMatch(text)) found.insert(match.captured());
    return found;
}

// Every text the sources mark, as lupdate finds them now, has its English
// in the catalogue built into the programs and made into the page's, with
// the same placeholders: a new text without its English, or a catalogue
// left behind, fails here.
TEST(Translations, EveryTextOfBothProgramsHasItsEnglish) {
    // A cross-built test has no lupdate of its own system: the build
    // machine's cannot be run from it in time (under wine it hangs). The
    // sources and the catalogue are the same everywhere, and the build
    // machine's own run of this test checks them.
    if (QStringLiteral(VARNEL_LUPDATE).isEmpty()) GTEST_SKIP() << "cross-built: the build machine's run checks this";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fresh = folder.filePath(QStringLiteral("fresh.ts"));
    const QString sources = QStringLiteral(VARNEL_SOURCE_DIR);
    QProcess lupdate;
    lupdate.start(
        QStringLiteral(VARNEL_LUPDATE),
        {QStringLiteral("-tr-function-alias"), QStringLiteral("QT_TRANSLATE_NOOP+=VARNEL_TRANSLATE_NOOP"),
         QStringLiteral("-locations"), QStringLiteral("none"), sources + QStringLiteral("/core"),
         sources + QStringLiteral("/desktop"), sources + QStringLiteral("/app"), sources + QStringLiteral("/cli"),
         sources + QStringLiteral("/web/binding"), QStringLiteral("-ts"), fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const std::vector<Message> marked = readCatalogue(fresh);
    ASSERT_GT(marked.size(), 100u);

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/varnel/i18n/varnel_en.qm")));
    for (const Message& text : marked) {
        const QString translation =
            english.translate(text.context.toUtf8().constData(), text.source.toUtf8().constData());
        EXPECT_FALSE(translation.isEmpty()) << text.context.toStdString() << ": " << text.source.toStdString();
        if (translation.isEmpty()) continue;
        EXPECT_EQ(placeholders(translation), placeholders(text.source)) << text.source.toStdString();
        // English has no place for Chinese characters or full-width punctuation.
        static const QRegularExpression chinese(
            QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
        EXPECT_FALSE(chinese.match(translation).hasMatch()) << translation.toStdString();
    }

    // The catalogue in git holds nothing unfinished, and nothing the sources no longer mark.
    const std::vector<Message> kept = readCatalogue(QStringLiteral(VARNEL_SOURCE_DIR "/i18n/varnel_en.ts"));
    EXPECT_EQ(kept.size(), marked.size());
    for (const Message& text : kept) EXPECT_TRUE(text.finished) << text.source.toStdString();
}

}  // namespace
}  // namespace varnel
