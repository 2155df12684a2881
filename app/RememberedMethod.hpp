#pragma once

#include "convert/ConversionMethod.hpp"

namespace varnel {

// The choices of the options dialog's lower section - method, sampling,
// gamma, contrast, invert - as the user last confirmed them, kept in the
// user's settings. Until the first confirmation, and for anything unreadable
// there, the rule of old: thresholds, nearest pixels, tone untouched.
MethodOptions rememberedMethodOptions();
void rememberMethodOptions(const MethodOptions& method);

}  // namespace varnel
