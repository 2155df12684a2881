/*
 * Looks up a command-line text's translation under the same context its marking uses.
 */
#include "CliTexts.hpp"

#include <QCoreApplication>

namespace varnel::cli {

QString cliText(const char* text) { return QCoreApplication::translate("varnel::cli::CliTexts", text); }

}  // namespace varnel::cli
