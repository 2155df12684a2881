#include "texts/UserTexts.hpp"

namespace varnel {

std::string RefusalText(SaveCheck check, GamePair selected, std::string_view retryHint) {
    std::string text;
    if (check == SaveCheck::OtherPair) {
        text = "此存档属于“";
        text += LayoutOf(OtherPair(selected)).name;
        text += "”，与所选的“";
        text += LayoutOf(selected).name;
        text += "”不符。";
        text += retryHint;
    } else {
        text = kNotASave;
    }
    return text + "存档未被修改。";
}

}  // namespace varnel
