// The queue behind a box's undo records and pending batches, checked against std::deque: order,
// taking at both ends, reuse of its room, and that a taken element lets go of what it held.
#include "component_data/box/box_fifo.h"

#include <QtTest>
#include <deque>
#include <memory>
#include <random>

// Drives the fifo and a std::deque through the same random pushes and takes. The fifo holds
// shared_ptrs and the deque weak_ptrs to the same ints, so the fifo is what keeps them alive: once
// an element is taken, its weak_ptr must have expired, or the fifo's old slot still holds the
// value.
class BoxFifoTest : public QObject {
    Q_OBJECT

private slots:
    void matchesADeque_data();
    void matchesADeque();
};

void BoxFifoTest::matchesADeque_data() {
    QTest::addColumn<int>("pushPercent");
    QTest::addColumn<int>("popBackPercent"); // of the takes
    QTest::addColumn<int>("steps");
    QTest::newRow("balanced, empties often") << 50 << 20 << 5000;
    QTest::newRow("grows, never empties: the front's room is reclaimed") << 60 << 0 << 20000;
    QTest::newRow("grows with undos at the back") << 65 << 40 << 20000;
    QTest::newRow("mostly takes") << 35 << 30 << 5000;
}

void BoxFifoTest::matchesADeque() {
    QFETCH(int, pushPercent);
    QFETCH(int, popBackPercent);
    QFETCH(int, steps);
    // The seed comes from the row (50 and 20 give 5020), so a failing row fails again at the same
    // step.
    std::mt19937 random(unsigned(pushPercent * 100 + popBackPercent));
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };

    BoxFifo<std::shared_ptr<int>> fifo;
    std::deque<std::weak_ptr<int>> expected;
    for (int step = 0; step < steps; ++step) {
        // An empty queue forces a push, so the takes below have an element to read.
        if (expected.empty() || chance(pushPercent)) {
            auto item = std::make_shared<int>(step);
            // The weak_ptr is made first: after the move below, item is null.
            expected.push_back(item);
            fifo.push_back(std::move(item));
        } else if (chance(popBackPercent)) {
            const std::weak_ptr<int> taken = expected.back();
            QCOMPARE(*fifo.back(), *taken.lock());
            fifo.pop_back();
            expected.pop_back();
            QVERIFY2(taken.expired(), "an element taken at the back still holds its value");
        } else {
            const std::weak_ptr<int> taken = expected.front();
            QCOMPARE(*fifo.front(), *taken.lock());
            fifo.pop_front();
            expected.pop_front();
            QVERIFY2(taken.expired(), "an element taken at the front still holds its value");
        }
        QCOMPARE(fifo.size(), expected.size());
        QCOMPARE(fifo.empty(), expected.empty());
        if (step % 97 == 0) {
            std::size_t i = 0;
            for (const auto& item : fifo) {
                // shared_ptrs compare by address, so this asks for the same object and not merely
                // an equal number.
                QCOMPARE(item, expected[i].lock());
                QCOMPARE(fifo[i], item);
                ++i;
            }
            // Catches a walk that ends early.
            QCOMPARE(i, expected.size());
        }
    }
}

QTEST_GUILESS_MAIN(BoxFifoTest)
#include "tst_box_fifo.moc"
