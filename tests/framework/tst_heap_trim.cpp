#include "framework/heap_trim.h"

#include <QFile>
#include <QTest>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return double(fields.value(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

std::unique_ptr<char[]> touched(std::size_t size) {
    auto block = std::make_unique<char[]>(size);
    std::memset(block.get(), 1, size);
    return block;
}

} // namespace

// Memory freed between blocks that stay (a streamed answer's copies between the items built
// around them) goes back to the system soon after the work, however many parts asked for it.
class HeapTrimTest : public QObject {
    Q_OBJECT

private slots:
    void givesFreedMemoryBack_data() {
        QTest::addColumn<int>("requests");
        QTest::newRow("one request") << 1;
        QTest::newRow("requests in one burst") << 5;
    }
    void givesFreedMemoryBack() {
        QFETCH(int, requests);
        constexpr int pairs = 1200;
        constexpr std::size_t copy = 40 * 1024; // a 20 KB answer's text
        std::vector<std::unique_ptr<char[]>> copies, kept;
        for (int i = 0; i < pairs; ++i) {
            copies.push_back(touched(copy));
            kept.push_back(touched(64));
        }
        copies.clear();
        const double freed = double(pairs * copy) / 1e6;
        const double before = residentMb();
        for (int i = 0; i < requests; ++i)
            trimHeapSoon(std::chrono::milliseconds(20));
        QTRY_VERIFY2_WITH_TIMEOUT(
            residentMb() < before - freed / 2,
            qPrintable(
                QStringLiteral("resident %1 MB, %2 MB before").arg(residentMb()).arg(before)),
            2000);
    }
};

QTEST_GUILESS_MAIN(HeapTrimTest)
#include "tst_heap_trim.moc"
