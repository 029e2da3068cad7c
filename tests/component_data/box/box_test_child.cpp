// A second process for the box tests.
//   box_test_child hold <dir> <box>   opens the box, says "ready", then waits to be killed
//   box_test_child storm <dir> <box>  opens the box, says "ready", then writes the storm
//                                     batches from the one after the last kept (bounded)
#include "component_data/box/box_error.h"
#include "component_data/box/box_store.h"
#include "storm_batches.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    try {
        BoxStore store(args[2], {std::chrono::milliseconds(20), nullptr});
        Box& box = store.open(args[3]);
        if (args[1] == QLatin1String("hold")) {
            box.put("holder", qint64(QCoreApplication::applicationPid())).waitForAccepted();
            std::printf("ready\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        const BoxValue* last = box.find("batch");
        int next = last ? last->get<int>() + 1 : 0;
        std::printf("ready\n");
        std::fflush(stdout);
        for (const int end = next + 20000; next < end; ++next) {
            StormBatch batch = stormBatch(next);
            if (batch.puts.empty())
                box.removeAll(batch.removals);
            else
                box.putAll(std::move(batch.puts));
            if (next % 16 == 0) // lets background flushes and compactions finish
                QCoreApplication::processEvents();
        }
    } catch (const BoxError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
