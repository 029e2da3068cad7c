// Box store benchmarks. Every figure is a ratio against a baseline measured in the same run on
// the same machine and disk: SQLite for put and get, reading the file and checking its CRCs for
// opening, copying the file for compaction.
//   bench_box <work directory on the disk to measure>
#include "bench_timing.h"
#include "component_data/box/box_store.h"
#include "file_baselines.h"
#include "session_values.h"
#include "sqlite_kv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <malloc.h>
#include <random>

namespace {

constexpr int putCount = 20000;
constexpr int sessionKeys = 2000;
constexpr int getCount = 200000;
constexpr std::uint64_t bigBoxBytes = 50'000'000;

// Heap bytes in use, large blocks (which malloc maps on their own) included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void benchPutAndGet(const QString& work) {
    // Values are built (untimed) in chunks right before they are put, as the program builds a
    // value and then stores it; box and SQLite take turns chunk by chunk, so that a change in the
    // machine's load hits both. Both are timed until the chunk's data has reached the operating
    // system: the box's puts, its writer thread writing them and any compaction they started;
    // SQLite's one-row transactions, each written to its write-ahead log at commit. Neither
    // has flushed it to stable storage yet (SQLite does at its checkpoints, the box on its
    // flush timer).
    constexpr int chunk = 256;
    BoxStore store(work + "/put");
    Box& box = store.open("session");
    SqliteKv sqlite((work + "/put/sqlite.db").toStdString());
    double boxWall = 0, boxCpu = 0, boxThreadCpu = 0, sqliteWall = 0, sqliteCpu = 0;
    std::size_t jsonBytes = 0;
    for (int first = 0; first < putCount; first += chunk) {
        std::vector<BoxValue> values;
        std::vector<std::string> texts;
        for (int i = first; i < first + chunk; ++i) {
            values.push_back(sessionValue(i % sessionKeys));
            texts.push_back(values.back().dump());
            jsonBytes += texts.back().size();
        }
        auto wall = std::chrono::steady_clock::now();
        double cpu = processCpuSeconds();
        const double threadCpu = threadCpuSeconds();
        for (int i = 0; i < chunk; ++i)
            box.put(std::uint32_t((first + i) % sessionKeys), std::move(values[std::size_t(i)]));
        QCoreApplication::processEvents(); // the interface loop runs between bursts of writes
        box.waitForBackgroundWork();       // written to the file, compactions done
        boxThreadCpu += threadCpuSeconds() - threadCpu;
        boxCpu += processCpuSeconds() - cpu;
        boxWall += secondsSince(wall);

        wall = std::chrono::steady_clock::now();
        cpu = processCpuSeconds();
        for (int i = 0; i < chunk; ++i)
            sqlite.put((first + i) % sessionKeys, texts[std::size_t(i)]);
        sqliteCpu += processCpuSeconds() - cpu;
        sqliteWall += secondsSince(wall);
    }
    auto flushStart = std::chrono::steady_clock::now();
    box.flush();
    const double flushWall = secondsSince(flushStart);
    flushStart = std::chrono::steady_clock::now();
    sqlite.checkpoint();
    const double checkpointWall = secondsSince(flushStart);

    const int puts = (putCount + chunk - 1) / chunk * chunk;
    const auto perPut = [puts](double seconds) { return seconds / puts * 1e6; };
    std::printf("values: %zu bytes of JSON each on average\n", jsonBytes / std::size_t(puts));
    std::printf("put      %d puts over %d keys (%d compactions), µs per put until the data is in "
                "the operating system (not yet flushed):\n"
                "           box: wall %.2f; CPU %.2f of all threads, %.2f of the calling thread\n"
                "           SQLite one-row transactions (write-ahead log, synchronous=NORMAL): "
                "wall %.2f, CPU %.2f\n",
                puts, sessionKeys, box.stats().compactions, perPut(boxWall), perPut(boxCpu),
                perPut(boxThreadCpu), perPut(sqliteWall), perPut(sqliteCpu));
    std::printf("         ratio %.2f  (target ≥ 10: SQLite against the box, wall time, the box's "
                "writer and compaction threads included)\n",
                sqliteWall / boxWall);
    std::printf("         ratio %.2f CPU of all threads\n", sqliteCpu / boxCpu);
    std::printf("         then to stable storage: box flush %.1f ms, SQLite checkpoint of its log "
                "into the database %.1f ms\n",
                flushWall * 1e3, checkpointWall * 1e3);
    std::printf("         ratio %.2f for the whole run until on stable storage (puts, writer and "
                "compaction threads, then flush or checkpoint; wall %.0f ms box, %.0f ms SQLite)\n",
                (sqliteWall + checkpointWall) / (boxWall + flushWall), (boxWall + flushWall) * 1e3,
                (sqliteWall + checkpointWall) * 1e3);

    std::mt19937 random(7);
    std::vector<std::uint32_t> keys(getCount);
    for (auto& key : keys)
        key = std::uint32_t(random() % sessionKeys);
    std::size_t sink = 0;
    const double boxFind = medianCpuSeconds(5, [&] {
        for (const std::uint32_t key : keys)
            sink += box.find(key)->size();
    });
    const double boxGet = medianCpuSeconds(5, [&] {
        for (const std::uint32_t key : keys)
            sink += box.get(key).size();
    });
    const double sqliteGet = medianCpuSeconds(5, [&] {
        for (const std::uint32_t key : keys)
            sink += sqlite.get(key);
    });
    const auto perGet = [](double seconds) { return seconds / getCount * 1e6; };
    std::printf("get      µs CPU per read: box get (a copy of the value, as the program reads) "
                "%.3f, box find (no copy) %.3f, SQLite point select %.3f\n",
                perGet(boxGet), perGet(boxFind), perGet(sqliteGet));
    std::printf("         ratio %.2f  (target ≥ 10: select against get)\n", sqliteGet / boxGet);
    std::printf("         ratio %.2f for find, which hands out the stored value itself\n",
                sqliteGet / boxFind);

    // The first read of a value after opening turns its stored form into JSON.
    store.close("session");
    BoxStore reopened(work + "/put");
    Box& again = reopened.open("session");
    const double firstRead = medianSeconds(1, [&] {
        for (int key = 0; key < sessionKeys; ++key)
            sink += again.find(std::uint32_t(key))->size();
    });
    std::printf("         first read after opening (stored form turned into JSON): %.2f µs per "
                "value\n",
                firstRead / sessionKeys * 1e6);
    if (sink == 42)
        std::printf("\n");
}

// A box of session values, about 50 MB, with one frame in ten dead (below the compaction rule).
QString buildBigBox(const QString& dir) {
    BoxStore store(dir);
    Box& box = store.open("big");
    int id = 0;
    while (box.stats().fileSize < bigBoxBytes) {
        std::vector<std::pair<BoxKey, BoxValue>> batch;
        for (int i = 0; i < 100; ++i, ++id)
            batch.emplace_back(std::uint32_t(id % 10 == 9 ? id - 9 : id), sessionValue(id));
        box.putAll(std::move(batch));
    }
    const BoxStats stats = box.stats();
    std::printf("big box: %lld live keys, %lld dead frames, %.1f MB\n",
                static_cast<long long>(stats.liveKeys), static_cast<long long>(stats.deadFrames),
                double(stats.fileSize) / 1e6);
    return dir + "/big.box";
}

void benchOpenAndCompact(const QString& work) {
    const QString dir = work + "/big";
    const QString big = buildBigBox(dir);
    // Runs alternate with their baselines, so that a change in the machine's load hits both.
    std::uint64_t frames = 0;
    std::unique_ptr<BoxStore> store;
    std::vector<double> readChecks, opens;
    for (int round = 0; round < 7; ++round) {
        auto start = std::chrono::steady_clock::now();
        frames = readAndCheckFrames(big.toStdString());
        readChecks.push_back(secondsSince(start));
        store.reset();
        start = std::chrono::steady_clock::now();
        store = std::make_unique<BoxStore>(dir);
        store->open("big");
        opens.push_back(secondsSince(start));
    }
    const qsizetype live = store->open("big").size();
    store.reset();
    const double readCheck = median(readChecks);
    const double open = median(opens);
    std::printf("open     %.1f MB, %llu frames: box open %.1f ms, read + check the frames' CRCs "
                "%.1f ms\n",
                double(QFileInfo(big).size()) / 1e6, static_cast<unsigned long long>(frames),
                open * 1e3, readCheck * 1e3);
    std::printf("         ratio %.2f  (target ≥ 0.5: speed of opening against reading and "
                "checking)\n",
                readCheck / open);

    const QString compactDir = work + "/compact";
    QDir().mkpath(compactDir);
    const std::string copyTo = (compactDir + "/copy.box").toStdString();
    std::vector<double> compacts, durableCopies, plainCopies;
    for (int round = 0; round < 5; ++round) {
        QFile::remove(compactDir + "/c.box");
        QFile::copy(big, compactDir + "/c.box");
        store = std::make_unique<BoxStore>(compactDir);
        Box& box = store->open("c");
        auto start = std::chrono::steady_clock::now();
        box.compact();
        compacts.push_back(secondsSince(start));
        store.reset();
        start = std::chrono::steady_clock::now();
        copyFile(big.toStdString(), copyTo, true);
        durableCopies.push_back(secondsSince(start));
        start = std::chrono::steady_clock::now();
        copyFile(big.toStdString(), copyTo, false);
        plainCopies.push_back(secondsSince(start));
    }
    const double compact = median(compacts);
    const double copyDurable = median(durableCopies);
    const double copyPlain = median(plainCopies);
    std::printf("compact  box compact %.1f ms; copy with flush, rename and directory flush %.1f "
                "ms; plain copy %.1f ms\n",
                compact * 1e3, copyDurable * 1e3, copyPlain * 1e3);
    std::printf("         ratio %.2f  (target ≤ 2: compaction against the copy that is as "
                "durable)\n",
                compact / copyDurable);
    std::printf("         ratio %.2f against the plain copy (no flush)\n", compact / copyPlain);

    // Memory of the index: bytes on the heap per live key.
    const std::size_t before = heapInUse();
    store = std::make_unique<BoxStore>(dir);
    Box& box = store->open("big");
    const std::size_t opened = heapInUse();
    for (const BoxKey& key : box.keys())
        box.find(key);
    const std::size_t decoded = heapInUse();
    std::printf("memory   session box: %.0f bytes per live key after opening (index and stored "
                "values), %.0f once every value was read as JSON\n",
                double(opened - before) / double(live), double(decoded - before) / double(live));
    store.reset();

    const QString nullDir = work + "/nulls";
    {
        BoxStore nulls(nullDir);
        std::vector<std::pair<BoxKey, BoxValue>> entries;
        for (std::uint32_t key = 0; key < 100000; ++key)
            entries.emplace_back(key, nullptr);
        nulls.open("n").putAll(std::move(entries));
    }
    const std::size_t empty = heapInUse();
    BoxStore nulls(nullDir);
    Box& n = nulls.open("n");
    for (const BoxKey& key : n.keys())
        n.find(key);
    std::printf("         index alone (100,000 integer keys, null values read): %.0f bytes per "
                "live key\n",
                double(heapInUse() - empty) / 100000.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_box <work directory>\n");
        return 2;
    }
    const QString work = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    std::printf("box store benchmarks, ratios against baselines of this run (in %s)\n",
                qPrintable(work));
    benchPutAndGet(work);
    benchOpenAndCompact(work);
    return 0;
}
