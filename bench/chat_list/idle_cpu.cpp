/*
 * Measures idle load by reading the process CPU clock before and after an event loop that a timer
 * ends.
 */
#include "idle_cpu.h"

#include <QEventLoop>
#include <QTimer>
#include <ctime>

namespace {

double processCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

double idleCorePercent(std::chrono::milliseconds span) {
    const double start = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = std::chrono::duration<double>(span).count();
    // 0.2 CPU seconds over 10 s give 2 %; several busy threads can exceed 100.
    return (processCpuSeconds() - start) / seconds * 100.0;
}
