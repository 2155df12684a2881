#pragma once

#include <QStringList>

namespace varnel::cli {

// Runs varnel-cli with its whole command line, the program first, and
// returns the exit status.
int run(const QStringList& arguments);

// Each command takes its arguments from its own name on and returns the exit
// status. A wrong command line raises UsageError, a failing file FileError.
int readCommand(const QStringList& arguments);
int convertCommand(const QStringList& arguments);
int writeCommand(const QStringList& arguments);
int checkCommand(const QStringList& arguments);
int drawCommand(const QStringList& arguments);

}  // namespace varnel::cli
