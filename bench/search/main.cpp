// The search over every chat with 1,000 sessions of 100 messages of generated Chinese and
// English text, stored through the real store in a temporary data directory. For each query:
// the time from the end of the typing pause to the first results and to the whole result set,
// next to a bare scan of the same stored lists on this thread, a scan that reads every message
// as a record first, and the time of just reading the boxes from disk.
//   bench_search [runs]
#include "await_task.h"
#include "bench_timing.h"
#include "component_data/box/box_store.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/chat/message_result_do.h"
#include "framework/persist/value_store.h"
#include "generated_history.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_index/bloc/chat_search_bloc.h"
#include "module_index/search/chat_scan.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int sessionCount = 1000;
constexpr int messagesPerSession = 100;
constexpr double firstResultsTarget = 0.050;
constexpr double wholeSetTarget = 0.200;

struct SearchTimes {
    double first = 0;
    double whole = 0;
    int results = 0;
};

// Through the state holder, as the views use it: from the end of the pause to the first batch
// of results and to the end of the search.
SearchTimes timeThroughHolder(ChatSearchBLoC& search, const QString& query) {
    search.setQuery(QString());
    search.setQuery(query);
    SearchTimes times;
    QEventLoop loop;
    const auto start = std::chrono::steady_clock::now();
    auto first = QObject::connect(&search, &ChatSearchBLoC::resultsArrived, &loop, [&] {
        if (times.first == 0)
            times.first = secondsSince(start);
    });
    auto done = QObject::connect(&search, &ChatSearchBLoC::searchingChanged, &loop, [&] {
        if (search.isFinished())
            loop.quit();
    });
    search.searchNow();
    if (!search.isFinished())
        loop.exec();
    times.whole = secondsSince(start);
    if (times.first == 0)
        times.first = times.whole; // nothing matched: the empty set is the first result
    QObject::disconnect(first);
    QObject::disconnect(done);
    times.results = search.results()->count() - search.results()->groupCount();
    return times;
}

// The same stored lists scanned on this thread, nothing else.
int bareScan(const QString& query) {
    const TextQuery prepared(query);
    int hits = 0;
    scanChats(
        *takeChatCorpus(), prepared, [] { return true; },
        [&](const QList<SearchHit>& found) { hits += int(found.size()); });
    return hits;
}

// What a search without the stored text would do: read every message as a record, then look.
int recordScan(const QString& query) {
    int hits = 0;
    const auto corpus = takeChatCorpus(); // held: the loop walks what it owns
    for (const SearchedChat& chat : *corpus)
        for (const MessageResultDO& message : MessageResultDO::fromJsonList(*chat.messages))
            if (message.text && message.text->contains(query, Qt::CaseInsensitive))
                ++hits;
    return hits;
}

// Opening a copy of the persisted values from disk and decoding every stored message list.
double readBoxes(const QString& copyDirectory, int runs) {
    const QStringList keys = [] {
        QStringList all;
        const auto corpus = takeChatCorpus();
        for (const SearchedChat& chat : *corpus)
            all.append(ChatBLoC::messageListPrefix + QString::number(chat.sessionId));
        return all;
    }();
    return medianSeconds(
        runs, [] {},
        [&] {
            BoxStore store(copyDirectory);
            Box& box = store.open(QStringLiteral("persisted_values"));
            std::size_t messages = 0;
            for (const QString& key : keys)
                if (const auto list = box.findShared(BoxKey(key)))
                    messages += list->size();
            if (messages != std::size_t(sessionCount) * messagesPerSession)
                qFatal("the stored lists were not all read");
        });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    QTemporaryDir data;
    AppPaths::overrideDataDirectoryForTest(data.path());
    LocalBoxes::openPersistedValues();
    awaitTask(DataSource::init());
    writeGeneratedHistory(sessionCount, messagesPerSession);
    // A copy of the box files as they lie on disk, for reading them back cold.
    QTemporaryDir copy;
    LocalBoxes::store().find(QStringLiteral("persisted_values"))->flush();
    for (const QString& name : QDir(AppPaths::boxDirectory()).entryList(QDir::Files))
        if (name.startsWith(QStringLiteral("persisted_values")) && !name.endsWith(u".lock"))
            QFile::copy(AppPaths::boxDirectory() + u'/' + name, copy.path() + u'/' + name);

    std::printf("%d sessions x %d messages of generated Chinese and English text; median of %d "
                "runs\n",
                sessionCount, messagesPerSession, runs);
    const double boxes = readBoxes(copy.path(), runs);
    std::printf("reading the boxes (open + decode every list)  %8.2f ms\n\n", boxes * 1e3);

    ChatSearchBLoC search;
    bool met = true;
    const QStringList queries = {QStringLiteral("银河"), QStringLiteral("咖啡"),
                                 QStringLiteral("rust")};
    for (const QString& query : queries) {
        std::vector<double> firsts, wholes;
        int results = 0;
        for (int run = 0; run < runs; ++run) {
            const SearchTimes times = timeThroughHolder(search, query);
            firsts.push_back(times.first);
            wholes.push_back(times.whole);
            results = times.results;
        }
        int bareHits = 0, recordHits = 0;
        const double bare = medianSeconds(
            runs, [] {}, [&] { bareHits = bareScan(query); });
        const double records = medianSeconds(
            runs, [] {}, [&] { recordHits = recordScan(query); });
        if (bareHits != results || recordHits != results)
            std::printf("  (counts differ: holder %d, bare %d, records %d)\n", results, bareHits,
                        recordHits);
        const double first = median(firsts), whole = median(wholes);
        std::printf("query \"%s\": %d matching messages\n", qPrintable(query), results);
        std::printf("  first results   %8.2f ms  (target %.0f ms)  %5.2fx reading the boxes\n",
                    first * 1e3, firstResultsTarget * 1e3, first / boxes);
        std::printf("  whole set       %8.2f ms  (target %.0f ms)  %5.2fx reading the boxes\n",
                    whole * 1e3, wholeSetTarget * 1e3, whole / boxes);
        std::printf("  bare scan       %8.2f ms  whole set is %.2fx the bare scan\n", bare * 1e3,
                    whole / bare);
        std::printf("  records scan    %8.2f ms  %.2fx the bare scan\n\n", records * 1e3,
                    records / bare);
        met = met && first <= firstResultsTarget && whole <= wholeSetTarget;
    }
    std::printf("targets %s\n", met ? "met" : "NOT met");
    LocalBoxes::closeAll();
    return met ? 0 : 1;
}
