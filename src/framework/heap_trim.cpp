#include "heap_trim.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void trimHeapSoon(std::chrono::milliseconds delay) {
#ifdef __GLIBC__
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // One timer for the application, started again by every call: the trim follows the last
    // part of the burst.
    static QTimer* timer = [application] {
        auto* created = new QTimer(application);
        created->setSingleShot(true);
        QObject::connect(created, &QTimer::timeout, [] { malloc_trim(0); });
        QObject::connect(application, &QObject::destroyed, [] { timer = nullptr; });
        return created;
    }();
    if (timer)
        timer->start(delay);
#else
    Q_UNUSED(delay);
#endif
}
