// The chat state holder with large conversations: merging streamed answer records, reading a
// stored message list back, and keeping a streaming answer in the store.
//   bench_chat [runs]
#include "chat_fixture.h"
#include "load_bench.h"
#include "merge_bench.h"
#include "stream_writes_bench.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Every streamed line is logged; the figures are about the chat, not the console.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ChatService service;
    const bool mergeMet = benchMerge(service, runs);
    benchLoad(runs);
    const bool writesMet = benchStreamWrites(runs);
    return mergeMet && writesMet ? 0 : 1;
}
