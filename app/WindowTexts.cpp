/*
 * Translates a window text under the context its marks use.
 */
#include "WindowTexts.hpp"

#include <QCoreApplication>

namespace varnel {

QString windowText(const char* text) { return QCoreApplication::translate("varnel::WindowTexts", text); }

}  // namespace varnel
