#pragma once

#include <QString>
#include <string_view>

namespace varnel {

// The languages Varnel speaks: Chinese, in which it is written, and English.
enum class Language { Chinese, English };

// Chinese for a Chinese locale name ("zh", "zh_CN", "zh-Hant-TW") and where
// none is set ("", "C", "POSIX", "C.UTF-8"); English for any other.
Language languageOfLocaleName(const QString& name);

// The language for the system's, as Qt reads it: the first of the user's
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, or the user's language on
// Windows).
Language systemLanguage();

// The environment variable that chooses the language of both programs on
// every system, "zh" or "en", before the system's language: on Windows the
// language of Windows decides otherwise, which a script cannot change.
inline constexpr char kLanguageVariable[] = "VARNEL_LANGUAGE";

// The language VARNEL_LANGUAGE names, read as a locale name is; the
// system's when it is unset or empty.
Language chosenLanguage();

// shows the window program or varnel-cli in the chosen language from here
// on: Varnel's own texts, the core's texts and Qt's own (the buttons and
// pickers of its dialogs, the command-line parser's messages). Call once the
// application object exists and before other threads start; the texts stay
// installed for its life.
Language installTranslations();

// One of the core's texts (texts/UserTexts.hpp) in the user's language.
QString userText(std::string_view text);

}  // namespace varnel
