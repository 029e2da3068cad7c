#pragma once

#include <QByteArray>
#include <QString>

// The fatal-signal side of the crash reporter. Arming opens the report file and the process's
// memory map ahead of time; when a fatal signal arrives, the handler only writes the stack and
// the map into that file (async-signal-safe calls on descriptors opened beforehand) and then
// lets the signal take its usual course. An uncaught C++ exception ends the same way, after its
// type name was noted.
namespace CrashSignals {

// `header` is written first (a few "key value" lines ending in a newline). The report file is
// locked for as long as this process lives, so another process never takes it for abandoned.
bool arm(const QString& reportPath, const QByteArray& header);
// Restores the previous handlers and removes the report file if nothing was written to it.
void disarm();
bool isArmed();

} // namespace CrashSignals
