/*
 * Shows the core's texts in the user's language through a translator function that can be
 * installed. It also fills numbered placeholders and formats hex offsets.
 */
#include "texts/UserTexts.hpp"

#include <atomic>
#include <cstdio>

namespace varnel {

namespace {

// Null means no translator is installed. The pointer is atomic so it can be read from any thread.
std::atomic<TextTranslator> installedTranslator{nullptr};

}  // namespace

void installTextTranslator(TextTranslator translator) { installedTranslator = translator; }

std::string translated(std::string_view text) {
    // The pointer is read once, so the null check and the call use the same value.
    const TextTranslator translator = installedTranslator;
    return translator != nullptr ? translator(text) : std::string(text);
}

std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        // Only %1 to %9 that have a matching argument are replaced. With two arguments, "%2"
        // becomes the second one, while "%3" and "%0" stay as written.
        if (text[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            result += *(arguments.begin() + index);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string hexText(std::int64_t value) {
    char text[24];
    // Uppercase hex with a "0x" prefix and no padding, so 0x1C100 prints as "0x1C100".
    std::snprintf(text, sizeof text, "0x%llX", static_cast<long long>(value));
    return text;
}

}  // namespace varnel
