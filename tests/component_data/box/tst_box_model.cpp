// Random operations on a box checked against a plain map, with reopens, compactions, clears
// and failing writes in between.
#include "box_test_support.h"
#include "component_data/box/box_error.h"
#include "component_data/box/box_store.h"
#include "fault_file_system.h"

#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <optional>
#include <random>

using namespace std::chrono_literals;

namespace {

// The model orders keys on its own: integers first, then texts as Qt compares them (UTF-16).
struct ModelKey {
    BoxKey key;
    // Integers sort before texts: when the kinds differ, this key is the smaller one if it is the
    // integer.
    bool operator<(const ModelKey& other) const {
        if (key.isText() != other.key.isText())
            return !key.isText();
        if (!key.isText())
            return key.integer() < other.key.integer();
        return QString::fromStdString(key.text()) < QString::fromStdString(other.key.text());
    }
};
using Model = std::map<ModelKey, BoxValue>;

// Draws keys and values from one seeded engine, so the order of calls decides what each call
// gives: an extra draw anywhere changes the rest of the run.
class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    bool chance(int percent) { return below(100) < percent; }

    BoxKey key() {
        static const std::vector<std::string> texts = {
            "", "a", "b", "ab", "é", "中", "😀", "\uE000", "\uFFFD", "a/b", std::string(255, 'L'),
        };
        // There are 30 integers and 11 texts to draw from, so puts and removes often meet a key
        // that is already there.
        if (chance(60))
            return BoxKey(std::uint32_t(below(30)));
        return BoxKey(texts[std::size_t(below(int(texts.size())))]);
    }

    BoxValue value(int depth = 0) {
        // Cases 6 and 7 nest, so they are drawn at depths 0 to 2; at depth 3 only scalars are left
        // and the recursion ends.
        switch (below(depth > 2 ? 6 : 8)) {
        case 0:
            return nullptr;
        case 1:
            return chance(50);
        case 2:
            return std::int64_t(std::uniform_int_distribution<std::int64_t>(
                -(std::int64_t(1) << 53), std::int64_t(1) << 53)(m_engine));
        case 3:
            return std::uniform_real_distribution<double>(-1e6, 1e6)(m_engine);
        case 4:
        case 5: {
            static const char* const words[] = {"x", "héllo", "中文", "😀", "", "a b c"};
            std::string text;
            for (int i = below(4); i > 0; --i)
                text += words[below(6)];
            return text;
        }
        case 6: {
            BoxValue list = BoxValue::array();
            for (int i = below(5); i > 0; --i)
                list.push_back(value(depth + 1));
            return list;
        }
        default: {
            BoxValue map = BoxValue::object();
            // Up to four entries with keys a to f; a key drawn twice keeps its later value, so the
            // map can be smaller than the count.
            for (int i = below(5); i > 0; --i)
                map[std::string(1, char('a' + below(6)))] = value(depth + 1);
            return map;
        }
        }
    }

private:
    std::mt19937 m_engine;
};

} // namespace

// Applies random operations to a box and to a std::map, then compares the two. The model is
// changed at once, before a write is known to have succeeded, so each pending write is kept with a
// copy of the model from before it; settle() uses these copies to undo what a failed write and its
// successors did.
class BoxModelTest : public QObject {
    Q_OBJECT

private slots:
    void matchesAMap_data();
    void matchesAMap();
};

void BoxModelTest::matchesAMap_data() {
    QTest::addColumn<unsigned>("seed");
    for (const unsigned seed : {1u, 2u, 3u, 4u})
        QTest::addRow("seed %u", seed) << seed;
}

void BoxModelTest::matchesAMap() {
    QFETCH(unsigned, seed);
    Random random(seed);
    QTemporaryDir dir;
    const auto fs = FaultFileSystem::over(dir.path());
    auto store = std::make_unique<BoxStore>(dir.path(), BoxStore::Options{5ms, fs});
    // A pointer, since a reopen replaces the store and the box with it.
    Box* box = &store->open("model");
    Model model;                                    // what memory must show
    std::vector<std::pair<BoxWrite, Model>> queued; // writes not yet checked, model before each
    // True while a planned fault may still strike; a write error at other times fails the test.
    bool faultArmed = false;

    const auto compareAll = [&](int step) {
        std::vector<BoxKey> keys;
        for (const auto& [key, value] : model)
            keys.push_back(key.key);
        // Keys go first: values are matched to the model by position below, which needs the same
        // order.
        QVERIFY2(box->keys() == keys, qPrintable(QStringLiteral("key order at step %1").arg(step)));
        const std::vector<BoxValue> values = box->values();
        std::size_t i = 0;
        for (const auto& [key, value] : model) {
            QVERIFY2(identical(values[i], value),
                     qPrintable(QStringLiteral("step %1, key %2: %3 != %4")
                                    .arg(step)
                                    .arg(key.key.toDisplayString(), jsonText(values[i]),
                                         jsonText(value))));
            ++i;
        }
    };
    // Waits for the queued writes: the first that failed takes the model back to before it,
    // and every write after it must have failed as well.
    const auto settle = [&] {
        // Say A, B and C are queued and B fails: the model returns to the copy taken before B,
        // which has A's change but neither B's nor C's, and C must throw too.
        std::optional<std::size_t> failed;
        for (std::size_t i = 0; i < queued.size(); ++i) {
            try {
                queued[i].first.waitForAccepted();
                QVERIFY2(!failed, "a write queued behind a failed one was accepted");
            } catch (const BoxError& error) {
                QVERIFY2(faultArmed, qPrintable(error.text()));
                if (!failed)
                    failed = i;
            }
        }
        if (failed) {
            model = queued[*failed].second;
            faultArmed = false;
        }
        queued.clear();
    };
    const auto record = [&](BoxWrite write, Model before) {
        // A write already accepted needs no copy to go back to; one that has finished but failed
        // is kept for settle() to undo.
        if (!write.isFinished() || !write.isAccepted())
            queued.emplace_back(std::move(write), std::move(before));
    };

    // Failures are logged; that is expected here.
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

    for (int step = 0; step < 1500; ++step) {
        const int roll = random.below(100);
        // One fault at a time, so settle() has one failure to account for.
        if (!faultArmed && random.chance(3)) {
            faultArmed = true;
            fs->failOn(FaultFileSystem::Op::Write,
                       random.chance(50) ? FaultFileSystem::Fault::ShortWrite
                                         : FaultFileSystem::Fault::NoSpace,
                       1, ".box");
        }
        // Taken before the branches below change the model.
        Model before = model;
        if (roll < 40) {
            const BoxKey key = random.key();
            BoxValue value = random.value();
            model[{key}] = value;
            record(box->put(key, std::move(value)), std::move(before));
        } else if (roll < 55) {
            std::vector<std::pair<BoxKey, BoxValue>> entries;
            // One to four entries, where a key may repeat: the model keeps the last value, so
            // putAll must as well.
            for (int i = random.below(4) + 1; i > 0; --i) {
                entries.emplace_back(random.key(), random.value());
                model[{entries.back().first}] = entries.back().second;
            }
            record(box->putAll(std::move(entries)), std::move(before));
        } else if (roll < 68) {
            const BoxKey key = random.key();
            model.erase({key});
            record(box->remove(key), std::move(before));
        } else if (roll < 78) {
            std::vector<BoxKey> keys;
            for (int i = random.below(4) + 1; i > 0; --i) {
                keys.push_back(random.key());
                model.erase({keys.back()});
            }
            record(box->removeAll(keys), std::move(before));
        } else {
            // Everything else waits for the queued writes first.
            settle();
            if (roll < 79) {
                model.clear();
                box->clear();
            } else if (roll < 82) {
                // Assigning alone would construct the new store while the old one still has the
                // box open.
                store.reset(); // closes the box
                store = std::make_unique<BoxStore>(dir.path(), BoxStore::Options{5ms, fs});
                box = &store->open("model");
                compareAll(step);
            } else if (roll < 84) {
                box->compact();
            } else if (roll < 87) {
                QTest::qWait(random.below(3));
            } else {
                if (faultArmed) { // the fault was not used yet: a write takes it
                    const Model kept = model;
                    try {
                        // Random does not draw this key, so a clear is what removes it.
                        box->put("fault sink", 0).waitForAccepted();
                        model[{BoxKey("fault sink")}] = 0;
                    } catch (const BoxError&) {
                        model = kept;
                    }
                    faultArmed = false;
                }
                QCOMPARE(box->size(), qsizetype(model.size()));
                const BoxKey probe = random.key();
                const auto at = model.find({probe});
                QCOMPARE(box->contains(probe), at != model.end());
                if (at != model.end())
                    QVERIFY(identical(*box->find(probe), at->second));
            }
        }
        // A failed check inside settle() or compareAll() returns from the lambda alone, so the
        // loop has to stop here.
        if (QTest::currentTestFailed())
            return;
    }
    settle();
    // The negative step numbers mark the two checks after the loop in a failure message.
    compareAll(-1);
    store.reset();
    // Reopened without the fault file system: what the files hold must equal the model.
    store = std::make_unique<BoxStore>(dir.path());
    box = &store->open("model");
    compareAll(-2);
}

QTEST_GUILESS_MAIN(BoxModelTest)
#include "tst_box_model.moc"
