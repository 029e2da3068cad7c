/*
 * Times a child process from launch until its output contains "first-frame", samples its resident
 * memory from /proc while it still runs, then kills it whether or not the marker came.
 */
#include "process_probe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

// The kernel gives VmRSS in kB, so "VmRSS: 204800 kB" yields 200; an unreadable file or missing
// line yields 0.
double residentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace

std::optional<StartFigures> measureStart(const QString& program,
                                         const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray said;
    while (!said.contains("first-frame") && clock.elapsed() < 60'000 &&
           process.state() != QProcess::NotRunning) {
        // Short waits let the loop recheck the 60 s limit and an early exit even when nothing is
        // printed.
        process.waitForReadyRead(100);
        said += process.readAllStandardOutput();
    }
    std::optional<StartFigures> figures;
    if (said.contains("first-frame")) {
        // The clock is read before the sleep, keeping those 3 s out of the first-frame time.
        figures = StartFigures{double(clock.nsecsElapsed()) / 1e6, 0, said};
        QThread::sleep(3);
        figures->residentMb = residentMb(process.processId());
    }
    process.kill();
    process.waitForFinished();
    return figures;
}
