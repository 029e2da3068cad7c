/*
 * Exercises observable values: which values they accept, what a new listener is given, how errors
 * and resets behave, and how the optional, fetched, stream-fed, list and paged kinds build on
 * that. A typical slot creates an observable, attaches a Recorder through record(), publishes with
 * add() or addError() and compares what arrived. Delivery happens inside the publishing call, so
 * the slots compare right away; only the fetch slot has to wait, through awaitTask(). A returned
 * Subscription must be held in a variable, because destroying it ends delivery.
 */
#include "await_task.h"
#include "framework/failure.h"
#include "framework/observable/kinds.h"
#include "framework/observable/list_value.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Values and errors go to separate lists, so the order between a value and an error is not
// recorded.
struct Recorder {
    QStringList values;
    QStringList errors;
};

// The callbacks hold r by reference, so the recorder must outlive the subscription. Slots declare
// the Recorder first, which makes the subscription go first on scope exit. Any replayed value or
// error is already recorded when this returns.
Subscription record(Observable<QString>& o, Recorder& r) {
    return o.listen([&r](const QString& v) { r.values << v; },
                    [&r](std::exception_ptr e) { r.errors << failureText(e); });
}

} // namespace

class ObservableTest : public QObject {
    Q_OBJECT

private slots:
    void publishRules_data() {
        QTest::addColumn<bool>("acceptEmpty");
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<QStringList>("published");
        QTest::addColumn<QStringList>("delivered");
        QTest::addColumn<int>("refusalWarnings");

        QTest::newRow("values pass")
            << false << false << QStringList{"a", "b"} << QStringList{"a", "b"} << 0;
        QTest::newRow("empty text refused with a warning")
            << false << false << QStringList{"a", "", "b"} << QStringList{"a", "b"} << 1;
        QTest::newRow("empty text accepted when allowed")
            << true << false << QStringList{"a", ""} << QStringList{"a", ""} << 0;
        QTest::newRow("repeats pass when not distinct")
            << false << false << QStringList{"a", "a"} << QStringList{"a", "a"} << 0;
        // Distinct compares with the latest value only, not with the whole history: the second "a"
        // is dropped, but the "a" after "b" is delivered again.
        QTest::newRow("distinct drops repeats silently")
            << false << true << QStringList{"a", "a", "b", "a"} << QStringList{"a", "b", "a"} << 0;
    }
    void publishRules() {
        QFETCH(bool, acceptEmpty);
        QFETCH(bool, distinct);
        QFETCH(QStringList, published);
        QFETCH(QStringList, delivered);
        QFETCH(int, refusalWarnings);

        LogCapture log;
        Observable<QString> o(QStringLiteral("名字"), std::nullopt,
                              {.acceptEmpty = acceptEmpty, .distinct = distinct});
        Recorder r;
        auto sub = record(o, r);
        for (const QString& v : published)
            o.add(v);
        QCOMPARE(r.values, delivered);
        // The observable's name appears in the warning. A repeat dropped by distinct must not be
        // counted here, which is why that row expects 0.
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("[名字] 拒绝空值")), refusalWarnings);
        // A refused value must leave the stored one alone, so the latest value is the last one
        // delivered. Each row therefore needs at least one delivered entry.
        QCOMPARE(*o.value(), delivered.last());
    }

    void emptyJsonValuesAreRefused_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("null") << "null" << false;
        QTest::newRow("empty text") << "\"\"" << false;
        QTest::newRow("empty list") << "[]" << false;
        QTest::newRow("empty map") << "{}" << false;
        // Zero and false are real values, not empty ones; only null and empty text, lists and maps
        // are refused.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("false") << "false" << true;
        // Emptiness looks at the container's size, not at its content.
        QTest::newRow("list of one null") << "[null]" << true;
    }
    void emptyJsonValuesAreRefused() {
        QFETCH(QString, json);
        QFETCH(bool, accepted);
        Observable<Json> o(QStringLiteral("json"));
        // add() reports whether the value was taken, and a refused first value leaves the
        // observable without any value.
        QCOMPARE(o.add(Json::parse(json.toStdString())), accepted);
        QCOMPARE(o.hasValue(), accepted);
    }

    void emptyListsAndAbsentValuesAreRefused() {
        Observable<QList<int>> list(QStringLiteral("list"));
        QVERIFY(!list.add({}));
        QVERIFY(list.add({1}));

        OptionalValue<int> optional(QStringLiteral("optional"));
        QVERIFY(optional.add(std::nullopt)); // optional values accept absent by default
        // An accepted absent value counts as published, so hasValue() and isEmpty() are both true.
        QVERIFY(optional.hasValue());
        QVERIFY(optional.isEmpty());
        // The default can be turned off, and then an absent optional is refused like other empty
        // values.
        OptionalValue<int> strict(QStringLiteral("strict"), std::nullopt, {.acceptEmpty = false});
        QVERIFY(!strict.add(std::nullopt));
    }

    void newListenerGetsLatestUnlessEventStream_data() {
        QTest::addColumn<bool>("replay");
        QTest::addColumn<QStringList>("lateListenerSees");
        // Replay hands over the latest value, not the history: "a" and "b" come before the
        // listener, which sees only "b" and then "c".
        QTest::newRow("value") << true << QStringList{"b", "c"};
        QTest::newRow("event stream") << false << QStringList{"c"};
    }
    void newListenerGetsLatestUnlessEventStream() {
        QFETCH(bool, replay);
        QFETCH(QStringList, lateListenerSees);
        Observable<QString> o(QStringLiteral("v"), std::nullopt, {.replay = replay});
        o.add(QStringLiteral("a"));
        o.add(QStringLiteral("b"));
        Recorder late;
        auto sub = record(o, late);
        o.add(QStringLiteral("c"));
        QCOMPARE(late.values, lateListenerSees);
    }

    void latestErrorIsReplayedAndClearedByNextValue() {
        Observable<QString> o(QStringLiteral("v"), QStringLiteral("init"));
        o.addError(std::make_exception_ptr(TextFailure(QStringLiteral("坏了"))));
        QVERIFY(o.hasError());
        Recorder late;
        auto sub = record(o, late);
        // The error is replayed in place of the value: the listener does not get "init", although
        // the observable started with it.
        QCOMPARE(late.errors, QStringList{"坏了"});
        QVERIFY(late.values.isEmpty());
        // A new value ends the error state and reaches the listener that had received the error.
        o.add(QStringLiteral("ok"));
        QVERIFY(!o.hasError());
        QCOMPARE(late.values, QStringList{"ok"});
    }

    void resetPublishesInitialOrReturnsToLoading() {
        Observable<QString> withInitial(QStringLiteral("a"), QStringLiteral("init"));
        Recorder r;
        auto sub = record(withInitial, r);
        withInitial.add(QStringLiteral("x"));
        withInitial.reset();
        // The first "init" is the replay on listening and the last one comes from reset(), so a
        // reset is delivered like any other value.
        QCOMPARE(r.values, (QStringList{"init", "x", "init"}));

        Observable<QString> without(QStringLiteral("b"));
        without.add(QStringLiteral("x"));
        // With no initial value there is nothing to publish, so reset() drops the value and the
        // state goes back to loading.
        without.reset();
        QVERIFY(!without.hasValue());
        QVERIFY(without.isLoading());
    }

    void closingDropsListenersAndRefusesValues() {
        LogCapture log;
        Observable<QString> o(QStringLiteral("v"));
        Recorder r;
        auto sub = record(o, r);
        o.close();
        // Publishing after close() is not an exception: add() returns false and a warning is
        // logged, so late producers need no guard.
        QVERIFY(!o.add(QStringLiteral("late")));
        QVERIFY(r.values.isEmpty());
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("已关闭")));
    }

    void cancelledSubscriptionStopsDelivery() {
        Observable<QString> o(QStringLiteral("v"));
        Recorder r;
        {
            // The inner scope ends the subscription through its destructor, so "b" below finds no
            // listener.
            auto sub = record(o, r);
            o.add(QStringLiteral("a"));
        }
        o.add(QStringLiteral("b"));
        QCOMPARE(r.values, QStringList{"a"});
    }

    void listenerMayCancelAnotherDuringDelivery() {
        Observable<QString> o(QStringLiteral("v"));
        // Declared before the first listener so that its callback can capture it; it is filled
        // only when the second listener registers.
        Subscription second;
        QStringList seen;
        auto first = o.listen([&](const QString& v) {
            seen << "first:" + v;
            // The second listener was registered when delivery of "x" began, yet it must be
            // skipped. Delivery therefore has to check each listener just before calling it and
            // cope with the set changing underneath.
            second.cancel();
        });
        second = o.listen([&](const QString& v) { seen << "second:" + v; });
        o.add(QStringLiteral("x"));
        QCOMPARE(seen, QStringList{"first:x"});
    }

    void changedSignalFollowsQmlState() {
        Observable<QString> o(QStringLiteral("v"));
        QSignalSpy changed(&o, &ObservableBase::changed);
        QVERIFY(o.isLoading());
        o.add(QStringLiteral("a"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(o.variantValue().toString(), QStringLiteral("a"));
        o.addError(std::make_exception_ptr(
            HttpFailure(HttpFailure::Kind::BadResponse, QStringLiteral("bad"), 502)));
        // An error changes the state seen from QML just as a value does, with one signal each.
        QCOMPARE(changed.count(), 2);
        QVERIFY(o.hasError());
        // The message is the placeholder text chosen from status 502, not the failure's own "bad".
        QCOMPARE(o.errorMessage(), QStringLiteral("服务器内部错误, 请稍后再试"));
    }

    void fetchablePublishesResultOrError() {
        int calls = 0;
        // The co_return makes this lambda a coroutine, so the exception of the first call is kept
        // in its task and surfaces when the task is awaited.
        Fetchable<QString> f(QStringLiteral("f"), [&calls]() -> QCoro::Task<QString> {
            if (++calls == 1)
                throw BizException(QStringLiteral("404"), QStringLiteral("没找到"));
            co_return QStringLiteral("done");
        });
        // update() turns the exception into an error state and a false result; nothing is thrown
        // to the caller.
        QVERIFY(!awaitTask(f.update()));
        QVERIFY(f.hasError());
        QCOMPARE(f.errorMessage(), QStringLiteral("服务暂不可用, 请稍后再试 404"));
        // The second call returns normally, which also clears the error left by the first.
        QVERIFY(awaitTask(f.update()));
        QVERIFY(!f.hasError());
        QCOMPARE(*f.value(), QStringLiteral("done"));
    }

    void streamValueFollowsItsSource() {
        Observable<QString> source(QStringLiteral("source"), QStringLiteral("first"));
        StreamValue<QString> fed(QStringLiteral("fed"));
        // The binding function receives the two callbacks and returns the subscription. The source
        // replays "first" during bind(), so the value is there straight away.
        fed.bind([&source](auto onValue, auto onError) { return source.listen(onValue, onError); });
        QCOMPARE(*fed.value(), QStringLiteral("first"));
        source.addError(std::make_exception_ptr(TextFailure(QStringLiteral("断了"))));
        QVERIFY(fed.hasError());
        fed.unbind();
        source.add(QStringLiteral("after"));
        // Had "after" still arrived, it would have cleared the error; the remaining error proves
        // that unbind() cut the link.
        QVERIFY(fed.hasError());
    }

    void listEditsReachModelsAsRowSignals() {
        ListValue<QString> list(QStringLiteral("messages"), QList<QString>{"a", "b", "c"});
        ObservableListModel* model = list.model();
        // Checks the model's consistency at every signal it emits and reports violations as test
        // failures.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QStringList delivered;
        // Records only the first element, which is enough to tell the edits apart; front()
        // requires that no delivered list is empty.
        auto sub = list.listen([&](const QList<QString>& v) { delivered << v.front(); });
        // Drops the "a" replayed on listening, so that only the edits are counted.
        delivered.clear();

        list.replaceAt(1, QStringLiteral("B"));
        QCOMPARE(dataChanged.count(), 1);
        // The two arguments are the first and last changed index; both being row 1 shows that no
        // neighbour was touched.
        QCOMPARE(dataChanged.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(dataChanged.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(reset.count(), 0);

        list.insertAt(0, QStringLiteral("z"));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(0).data(ObservableListModel::ItemRole).toString(),
                 QStringLiteral("z"));

        // The list is now z, a, B, c, so index 3 removes "c".
        list.removeAt(3);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model->rowCount(), 3);

        list.append({QStringLiteral("x"), QStringLiteral("y")});
        // Two appended rows arrive as one insertion signal: the count goes from 1 to 2 while the
        // rows go from 3 to 5.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(model->rowCount(), 5);

        // Publishing a whole new list is not compared with the old one; the model is reset.
        list.add({QStringLiteral("only")});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(dataChanged.count(), 1); // no edit ever touched other rows
        // One delivery for each of the five edits, each showing the first element after it.
        QCOMPARE(delivered, (QStringList{"a", "z", "z", "z", "only"}));
    }

    void pagedListCountsFromOneAndAppendsLaterPages() {
        PagedList<int> paged(QStringLiteral("paged"));
        QCOMPARE(paged.page(), 1);
        paged.addPage({1, 2});
        paged.addPage({3});
        // page() is the number of the next page to load: it starts at 1 and is 3 after two pages.
        QCOMPARE(paged.page(), 3);
        QCOMPARE(*paged.value(), (QList<int>{1, 2, 3}));
        paged.addPage({}); // the end: nothing changes, nothing is refused
        QCOMPARE(paged.size(), 3);
        // After this the next page replaces the content instead of being appended, so the result
        // is 9 alone.
        paged.resetPages();
        paged.addPage({9});
        QCOMPARE(*paged.value(), QList<int>{9});
    }
};

QTEST_GUILESS_MAIN(ObservableTest)
#include "tst_observable.moc"
