/*
 * Checks the link that persist() makes between an Observable and a key-value store: the stored
 * entry is read back when the link is made, and later changes are written out. With a quiet period
 * a write waits, and the tests reach it in four ways: by letting the time pass, by flush(), by
 * PendingWrites::flushAll() and by destroying the observable. Since destruction can still write,
 * every test declares its store before the observable, so that the store outlives it.
 */
#include "framework/failure.h"
#include "framework/observable/kinds.h"
#include "framework/persist/persisted.h"
#include "log_capture.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Counts writes so quiet periods can be checked.
class CountingStore : public MemoryValueStore {
public:
    // Only calls made through this override are counted, so a test can seed the store with
    // MemoryValueStore::write and still start from 0.
    void write(const QString& key, const Json& value) override {
        ++writes;
        MemoryValueStore::write(key, value);
    }
    int writes = 0;
};

// With the default of no quiet period a value is written during add(), and tests read the store on
// the next line. The reader throws on anything but an integer, and its message "not an integer" is
// expected in the log by the row for unreadable entries.
PersistOptions<int> intOptions(std::chrono::milliseconds quiet = 0ms) {
    return {.reader =
                [](const Json& j) {
                    if (!j.is_number_integer())
                        throw FormatFailure(QStringLiteral("not an integer"));
                    return j.get<int>();
                },
            .writer = [](const int& v) { return Json(v); },
            .quietPeriod = quiet};
}

// Tests can share this key because each one creates its own store.
const QString key = QStringLiteral("CounterBLoC/count");

} // namespace

class PersistedTest : public QObject {
    Q_OBJECT

private slots:
    void readsBackStoredEntry_data() {
        QTest::addColumn<QString>("stored"); // JSON text, empty for no entry
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("keyKept");
        QTest::addColumn<QString>("warning");

        QTest::newRow("stored value") << "41" << 41 << true << "";
        QTest::newRow("absent entry") << "" << 7 << false << "读取到 [计数] null缓存值, 直接略过";
        // The value stays at the initial 7 with the same warning as for an absent entry, but the
        // null entry itself is left in the store.
        QTest::newRow("stored null counts as absent")
            << "null" << 7 << true << "读取到 [计数] null缓存值, 直接略过";
        // The stored text is a JSON string, so it parses but the reader rejects it. The entry is
        // removed and the initial 7 stays.
        QTest::newRow("unreadable entry is deleted")
            << "\"forty\"" << 7 << false
            << "读取持久层数据发生异常 not an integer, 删除key: [CounterBLoC/count]";
    }
    void readsBackStoredEntry() {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QFETCH(bool, keyKept);
        QFETCH(QString, warning);

        LogCapture log;
        MemoryValueStore store;
        // An empty cell must skip the write, since parsing empty text as JSON would throw.
        if (!stored.isEmpty())
            store.write(key, Json::parse(stored.toStdString()));
        Observable<int> count(QStringLiteral("计数"), 7);
        persist(count, key, intOptions(), &store);
        QCOMPARE(*count.value(), expected);
        // has_value() tells an entry that holds null from no entry at all, which is what separates
        // the second and third rows.
        QCOMPARE(store.read(key).has_value(), keyKept);
        if (!warning.isEmpty())
            QVERIFY2(log.contains(QtWarningMsg, warning), qPrintable(warning));
    }

    void writesValuesButNeverErrors() {
        MemoryValueStore store;
        Observable<int> count(QStringLiteral("计数"), 0);
        persist(count, key, intOptions(), &store);
        count.add(5);
        QCOMPARE(store.read(key)->get<int>(), 5);
        // An error replaces nothing in the store: the last good value, 5, is what the next start
        // would read back.
        count.addError(std::make_exception_ptr(TextFailure(QStringLiteral("x"))));
        QCOMPARE(store.read(key)->get<int>(), 5);
    }

    void resetWritesInitialOrDeletesKey() {
        MemoryValueStore store;
        Observable<int> withInitial(QStringLiteral("a"), 3);
        persist(withInitial, key, intOptions(), &store);
        withInitial.add(9);
        withInitial.reset();
        QCOMPARE(store.read(key)->get<int>(), 3);

        // A second key keeps this half apart from the first observable, which is still alive and
        // linked to the other entry. With no initial value to write, a reset has to remove the
        // entry.
        const QString other = QStringLiteral("CounterBLoC/other");
        Observable<int> withoutInitial(QStringLiteral("b"));
        persist(withoutInitial, other, intOptions(), &store);
        withoutInitial.add(9);
        QVERIFY(store.read(other));
        withoutInitial.reset();
        QVERIFY(!store.read(other));
    }

    void absentOptionalWritesNothing() {
        MemoryValueStore store;
        OptionalValue<int> user(QStringLiteral("用户"));
        persist<std::optional<int>>(
            user, key,
            {.reader = [](const Json& j) { return std::optional<int>(j.get<int>()); },
             .writer = [](const std::optional<int>& v) { return Json(*v); }},
            &store);
        user.add(4);
        QCOMPARE(store.read(key)->get<int>(), 4);
        user.add(std::nullopt);
        QCOMPARE(store.read(key)->get<int>(), 4);
    }

    void quietPeriodWritesOnlyTheLastValue() {
        CountingStore store;
        Observable<int> count(QStringLiteral("计数"), 0);
        auto* persisted = persist(count, key, intOptions(100ms), &store);
        // Each value restarts the 100 ms. The last comes at about 80 ms, so the write is due near
        // 180 ms and the count is still 0 when the loop ends at about 100 ms. A period counted
        // from the first value would be over by then.
        for (int i = 1; i <= 5; ++i) {
            count.add(i);
            QTest::qWait(20);
        }
        QCOMPARE(store.writes, 0);
        QTRY_COMPARE(store.writes, 1);
        QCOMPARE(store.read(key)->get<int>(), 5);
        QVERIFY(!persisted->hasPendingWrite());
    }

    void closingFlushesAPendingWrite() {
        CountingStore store;
        {
            Observable<int> count(QStringLiteral("计数"), 0);
            // The result of persist() is not kept: the end of the observable alone has to bring
            // about the write.
            persist(count, key, intOptions(10s), &store);
            count.add(8);
            QCOMPARE(store.writes, 0);
        } // destroyed long before the quiet period ends
        QCOMPARE(store.writes, 1);
        QCOMPARE(store.read(key)->get<int>(), 8);
    }

    // A value whose owner is gone (its writes no longer allowed) writes nothing: not a new value,
    // not one waiting for its quiet period, not a reset's removal.
    void disallowedWritesAreDropped_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a new value") << "add";
        QTest::newRow("a value in its quiet period") << "quiet";
        QTest::newRow("a reset to no value") << "reset";
    }
    void disallowedWritesAreDropped() {
        QFETCH(QString, change);
        CountingStore store;
        // Seeded past the counter, so that writes stays 0 and the 1 must survive every row.
        store.MemoryValueStore::write(key, 1);
        bool allowed = true;
        Observable<int> count(QStringLiteral("计数"));
        // Only the "quiet" row gets a long period, so that its 5 is still waiting when permission
        // is withdrawn; the other rows would write at once.
        PersistOptions<int> options = intOptions(change == QLatin1String("quiet") ? 10s : 0ms);
        // The flag is captured by reference, so the answer can change after persist(). It has to
        // be asked when a write is about to happen, not when the value arrives.
        options.mayWrite = [&allowed] { return allowed; };
        auto* persisted = persist(count, key, options, &store);
        if (change == QLatin1String("quiet"))
            count.add(5); // waits
        allowed = false;
        if (change == QLatin1String("add"))
            count.add(7);
        else if (change == QLatin1String("reset"))
            count.reset();
        // Forces out whatever is still waiting, so the test need not last the full 10 seconds.
        persisted->flush();
        QCOMPARE(store.writes, 0);
        // The counter sees only write() calls, so a removal by the reset would show up here, as a
        // missing entry.
        QCOMPARE(store.read(key)->get<int>(), 1);
    }

    // The program's end writes every value still in its quiet period, once.
    void pendingWritesAreWrittenAllAtOnce() {
        CountingStore store;
        Observable<int> first(QStringLiteral("一"), 0);
        Observable<int> second(QStringLiteral("二"), 0);
        persist(first, key, intOptions(10s), &store);
        persist(second, QStringLiteral("CounterBLoC/second"), intOptions(10s), &store);
        first.add(3);
        second.add(4);
        QCOMPARE(store.writes, 0);
        PendingWrites::flushAll();
        QCOMPARE(store.writes, 2);
        QCOMPARE(store.read(QStringLiteral("CounterBLoC/second"))->get<int>(), 4);
        // Nothing is waiting after the first call, so the second must leave the count at 2.
        PendingWrites::flushAll();
        QCOMPARE(store.writes, 2);
    }

    void failedWriteIsLoggedAndMemoryKeepsValue() {
        class FailingStore : public MemoryValueStore {
        public:
            void write(const QString&, const Json&) override {
                // The exception must not escape through add(), or the test would end there. It is
                // expected in the log instead, while the observable already holds the new value.
                throw Failure(QStringLiteral("disk full"));
            }
        } store;
        LogCapture log;
        Observable<int> count(QStringLiteral("计数"), 0);
        persist(count, key, intOptions(), &store);
        count.add(2);
        QCOMPARE(*count.value(), 2);
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("disk full")));
    }
};

// No GUI is needed, but the quiet periods rely on timers and so on the application object this
// macro creates.
QTEST_GUILESS_MAIN(PersistedTest)
#include "tst_persisted.moc"
