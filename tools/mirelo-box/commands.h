#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of mirelo-box. Each returns the process exit code: 0 done, 1 the box has a
// problem or the operation failed, 2 the command line was wrong.
struct Console {
    QTextStream& out;
    QTextStream& err;
};

int runCommand(const QStringList& arguments, Console console);
