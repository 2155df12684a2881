#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string_view>

namespace varnel::cli {

// Arguments as the program was given them. On Linux a file name is bytes and
// need not be UTF-8; Qt's own decoding would replace such bytes, so a name
// would reach the file layer changed. Here an argument is read as UTF-8 and
// each byte outside a valid sequence becomes the lone surrogate U+DC80 to
// U+DCFF, which no text holds; pathFromArgument gives the same bytes back.
QString argumentFromBytes(std::string_view bytes);
QStringList argumentsFromBytes(int argc, const char* const* argv);

// The file an argument names: on Windows the text itself, elsewhere the
// bytes the user gave.
std::filesystem::path pathFromArgument(const QString& argument);

}  // namespace varnel::cli
