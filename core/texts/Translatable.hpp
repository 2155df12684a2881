#pragma once

// Marks one of the core's texts for translation. The core is Qt-free, so it
// cannot use QT_TRANSLATE_NOOP; Qt's lupdate is told to read this macro as
// that one and collects the texts under the context given. A marked text is
// shown through translated() (texts/UserTexts.hpp).
#define VARNEL_TRANSLATE_NOOP(context, text) text
