#include "heap_trim.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void trimHeapSoon(std::chrono::milliseconds delay) {
#ifdef __GLIBC__
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    QTimer::singleShot(delay, QCoreApplication::instance(), [] {
        pending = false;
        malloc_trim(0);
    });
#else
    Q_UNUSED(delay);
#endif
}
