/*
 * Reads the process's memory from the kernel's /proc files and from malloc's own counters, in
 * megabytes of a million bytes. A /proc file that can't be opened gives 0 instead of an error.
 * settle() and trimHeap() change what the figures see, so they belong before a reading.
 */
#include "process_memory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <malloc.h>
#include <unistd.h>

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 25,600 pages of 4,096 bytes give 104.9 MB.
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1e6
                             : 0;
}

double mainHeapResidentMb() {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    bool inHeap = false;
    qint64 kb = 0;
    for (const QByteArray& line : smaps.readAll().split('\n')) { // the file tells no size
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (!fields.front().endsWith(':')) // a mapping's first line; its fields follow
            inHeap = fields.back() == "[heap]";
        else if (inHeap && fields.front() == "Rss:")
            kb += fields.value(1).toLongLong();
    }
    return double(kb) * 1024 / 1e6;
}

double heapInUseMb() {
    // uordblks leaves out the blocks malloc mapped on their own; hblkhd adds them.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}

double heapKeptFreeMb() {
    return double(mallinfo2().fordblks) / 1e6;
}

void trimHeap() {
    malloc_trim(0);
}

void settle(std::chrono::milliseconds span) {
    const QDeadlineTimer deadline(span);
    while (!deadline.hasExpired()) {
        // processEvents() alone would not run deletions deferred at this loop level.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
