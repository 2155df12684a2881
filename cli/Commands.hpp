#pragma once

#include <QStringList>

namespace varnel::cli {

// Runs varnel-cli with its whole command line, the program first, and
// returns the exit status.
int Run(const QStringList& arguments);

// Each command takes its arguments from its own name on and returns the exit
// status. A wrong command line raises UsageError, a failing file FileError.
int ReadCommand(const QStringList& arguments);
int ConvertCommand(const QStringList& arguments);
int WriteCommand(const QStringList& arguments);
int CheckCommand(const QStringList& arguments);
int DrawCommand(const QStringList& arguments);

}  // namespace varnel::cli
