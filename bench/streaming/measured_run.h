#pragma once

#include <QByteArray>
#include <QStringList>

// One run of a program to its end, with what it cost.
struct MeasuredRun {
    bool ok = false;       // it ran and ended with status 0
    double cpuSeconds = 0; // user and system time of all its threads
    double wallSeconds = 0;
    QByteArray output; // its standard output
};

// Runs `program` with `arguments` and `extraEnvironment` ("NAME=value") added to this one's,
// until it ends.
MeasuredRun runMeasured(const QString& program, const QStringList& arguments,
                        const QStringList& extraEnvironment = {});
