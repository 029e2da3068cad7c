/*
 * Drives IndexBLoC, the holder of the session list, its selection, search and banner, over a real
 * store in a temporary directory and a scripted HTTP server. A case arranges sessions through
 * Prefs, acts on a holder and then waits, because the holder's list follows the store's events and
 * can lag behind a finished write. Store, server, hub and connectivity callback are set up once
 * and shared, so a case first clears the sessions or the banner it depends on. The case that turns
 * the network on turns it off again at its end.
 */
#include "../component_data/remote/scripted_server.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/clock.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/global/home_hub_bloc.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"
#include "module_core/router/route_table.h"
#include "module_core/router/router.h"
#include "module_index/bloc/index_bloc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>

namespace {

// Both values differ from what a holder shows with no banner kept (its ratio is 2.44), so id 3
// proves that this reply was loaded.
const char* bannerJson =
    R"({"data":{"id":3,"code":"home","ratio":"3","items":[{"url":"https://example.com","image":"https://example.com/a.png"}]}})";

// A session without a title still gives an entry, an empty one, so positions match the rows of the
// list.
QStringList titlesOf(const QList<SessionDO>& sessions) {
    QStringList titles;
    for (const SessionDO& session : sessions)
        titles.append(session.title.value_or(QString()));
    return titles;
}

// Gives rows rather than a count, so one comparison checks both how many sessions are selected and
// where they stand.
QList<int> selectedRowsOf(const QList<SessionDO>& sessions) {
    QList<int> rows;
    for (int row = 0; row < sessions.size(); ++row)
        if (sessions[row].isSelected)
            rows.append(row);
    return rows;
}

// Whether the holder's list has caught up with the store (its copy follows the store's events).
bool showsStore(const IndexBLoC& bloc) {
    const QList<SessionDO> stored = Prefs::instance().getSessionList();
    const QList<SessionDO>& shown = bloc.visibleSessionList();
    if (shown.size() != stored.size())
        return false;
    // Compares position by position, so the same sessions in another order do not count as caught
    // up. The size check above keeps the index inside both lists. With a search active the visible
    // list may be shorter than the store, so this suits unfiltered holders.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i].toJson() != stored[i].toJson())
            return false;
    return true;
}

} // namespace

class IndexBlocTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    ScriptedServer m_server;
    // Atomic, like the flag below, because the server's handlers run on its own threads while the
    // cases read and set these from the test's thread.
    std::atomic<int> m_bannerRequests{0};
    std::atomic<bool> m_bannerFails{false};
    // The hub's own callback, caught when it subscribes during initTestCase. Calling it makes the
    // hub see a change of connectivity at that very moment.
    std::function<void(const NetworkState&)> m_network;

    // A started holder over the store as it is now.
    std::unique_ptr<IndexBLoC> openHolder() {
        auto bloc = std::make_unique<IndexBLoC>();
        bloc->init();
        return bloc;
    }

    // Writes the titles one after another, each awaited, and a later write ranks higher: storing
    // 一, 二, 三 lists 三, 二, 一. Expected rows must be given in that reversed order.
    void storeSessions(const QStringList& titles) {
        awaitTask(Prefs::instance().clearSession());
        for (const QString& title : titles) {
            SessionDO session = SessionDO::newSession({.title = title});
            awaitTask(Prefs::instance().editSession(session));
        }
    }

    // The -1 stands for no session or no id, so a polling comparison can run before anything is
    // selected without dereferencing an empty optional.
    static qint64 idOf(const std::optional<SessionDO>& session) {
        return session && session->id ? *session->id : -1;
    }

private slots:
    // The order matters: the data directory is replaced before any box is opened, the routes exist
    // before the server starts, and the server's address and the connectivity source are in place
    // before the hub is initialised.
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        setScreenExistsForTest([](const QUrl&) { return true; }); // the chat page's QML is not here
        m_server.routes().Get("/api/public/banner",
                              [this](const httplib::Request&, httplib::Response& res) {
                                  ++m_bannerRequests;
                                  // Read at each request, so a case can make the server fail
                                  // between two loads of the same holder.
                                  if (m_bannerFails)
                                      res.status = 500;
                                  else
                                      res.set_content(bannerJson, "application/json");
                              });
        m_server.routes().Get("/api/chat/preset-messages",
                              [](const httplib::Request&, httplib::Response& res) {
                                  res.set_content(R"({"data":[]})", "application/json");
                              });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        // Connectivity as the test reports it; the hub starts with a connection.
        HomeHubBLoC::setConnectivitySource([this](std::function<void(const NetworkState&)> onValue,
                                                  std::function<void(std::exception_ptr)>) {
            // Kept for the whole run; the empty Subscription returned below means that nothing
            // takes the callback away again.
            m_network = std::move(onValue);
            return Subscription();
        });
        awaitTask(HomeHubBLoC::instance()->init());
        // Holders of the other cases stay off the network: their requests, still on the way
        // under load, would be counted by the reload case.
        m_network(NetworkState::none);
    }

    // Runs after each case and data row, also when a failed comparison left the function early.
    // Without it a fixed clock would leak into the next case.
    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void search_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");
        const QStringList titles{"Rust 笔记", "rust tips", "Go"};
        QTest::newRow("lower case finds upper case")
            << titles << "rust" << QStringList{"Rust 笔记", "rust tips"};
        QTest::newRow("upper case finds lower case")
            << titles << "RUST" << QStringList{"Rust 笔记", "rust tips"};
        QTest::newRow("empty keyword shows all") << titles << "" << titles;
        // Only "rust tips" both starts with r and ends with s; "Rust 笔记" has the wrong end and
        // "Go" the wrong start.
        QTest::newRow("pattern anywhere") << titles << "^r.*s$" << QStringList{"rust tips"};
        // The bracket is never closed, so this is no valid expression. Taken literally, "a["
        // occurs in "a[b" but not in "ab".
        QTest::newRow("invalid pattern as plain text")
            << QStringList{"a[b", "ab"} << "a[" << QStringList{"a[b"};
        // Catastrophic backtracking on every title: the list must come back all the same.
        QTest::newRow("pathological pattern")
            << (QStringList(40, QString(40, 'a') + '!') << "Go") << "(a+)+$" << QStringList{};
    }
    void search() {
        QFETCH(QStringList, titles);
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        storeSessions(titles);
        auto bloc = openHolder();
        // Empties the list first, so that each row, even the empty keyword that shows everything,
        // has a visible change to bring about.
        bloc->search(QStringLiteral("nothing matches this"));
        QTRY_VERIFY(bloc->visibleSessionList().isEmpty());

        // Attached only once the first search has shown its result, so the signal counted below
        // belongs to the second.
        QSignalSpy filtered(bloc.get(), &IndexBLoC::visibleSessionsChanged);
        bloc->search(keyword);
        QTRY_VERIFY(filtered.count() > 0);
        // Both sides are sorted because the rows list titles in storing order while the holder
        // shows the latest first; only the set of matches is checked here.
        QStringList shown = titlesOf(bloc->visibleSessionList());
        QStringList wanted = expected;
        shown.sort();
        wanted.sort();
        QCOMPARE(shown, wanted);
    }

    // A pattern still running when its time is up is given up and matched as plain text.
    void patternOverBudgetMatchedAsPlainText() {
        // As a pattern the keyword matches none of the nine titles: eight end in "!" and the last
        // in 原文, not in a. The last one contains the keyword literally, so finding exactly that
        // title proves the plain text match.
        QStringList titles(8, QString(40, 'a') + '!');
        titles.append(QStringLiteral("(a+)+$ 原文"));
        QList<SessionDO> sessions;
        for (const QString& title : titles)
            sessions.append(SessionDO{.id = sessions.size() + 1, .title = title});
        std::optional<QList<SessionDO>> result;
        // Used without a holder, so the budget can be cut to one millisecond and the result caught
        // directly.
        SessionFilter filter([&](const QList<SessionDO>& visible) { result = visible; },
                             std::chrono::milliseconds(1));
        filter.filter(sessions, QStringLiteral("(a+)+$"));
        // Checked before the event loop runs again: filter() must return without having delivered
        // anything.
        QVERIFY(!result); // the interface thread is not held up
        QTRY_VERIFY(result);
        QCOMPARE(titlesOf(*result), QStringList{"(a+)+$ 原文"});
    }

    // The new session goes on top, selected, with an empty chat, also when it is made in the
    // same millisecond as the last change of another session.
    void newSessionIsSelectedWithEmptyChat_data() {
        QTest::addColumn<qint64>("msAfterOldSession");
        // With 5 the new session is plainly the later one; with 0 both carry the same time, and
        // the time alone could not put the new one on top.
        QTest::newRow("later millisecond") << qint64(5);
        QTest::newRow("same millisecond") << qint64(0);
    }
    void newSessionIsSelectedWithEmptyChat() {
        QFETCH(qint64, msAfterOldSession);
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        // Fixed before the old session is stored, so its time is exactly start and the offset
        // below is exact.
        Clock::setFixedNow(start);
        storeSessions({"旧会话"});
        auto bloc = openHolder();
        Clock::setFixedNow(start.addMSecs(msAfterOldSession));
        awaitTask(bloc->performNewSession());
        Clock::setFixedNow(std::nullopt);

        // Awaiting the task covers the work of making the session, not the holder's copy, hence
        // the polling for two rows before anything is read from them.
        QTRY_COMPARE(bloc->visibleSessionList().size(), 2);
        QCOMPARE(titlesOf(bloc->visibleSessionList()), (QStringList{"聊天", "旧会话"}));
        QCOMPARE(selectedRowsOf(bloc->visibleSessionList()), QList<int>{0});
        const SessionDO top = bloc->visibleSessionList().first();
        QCOMPARE(idOf(bloc->selected()), *top.id);
        // Goes through the property a view would read, so the map handed to Chats must carry
        // enough to find the same session again.
        const QVariantMap shown = bloc->property("selectedSession").toMap();
        ChatBLoC* chat = Chats::instance()->pane(shown);
        QCOMPARE(chat->sessionId(), *top.id);
        QCOMPARE(chat->messageList().size(), 0);
        Chats::instance()->close(chat);
    }

    // Whatever happened before, the desktop list shows at most one selected session, and it is
    // a stored one: a chat opened on the phone frame and left empty stores nothing, and quick
    // steps on the desktop work on the store as it is, not on a list still catching up.
    void selectionStaysOnOneStoredSession_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("selectedBefore"); // a stored title, or none
        QTest::addColumn<bool>("phoneChat");         // a fresh chat opened and left on the phone
        // "new", "select:<title>", "delete:<title>", "step:<rows>" (the next or previous session)
        QTest::addColumn<QStringList>("desktopSteps");
        // Top row first, so the reverse of the stored column. The selected rows are indexes into
        // this list.
        QTest::addColumn<QStringList>("expectedTitles");
        QTest::addColumn<QList<int>>("expectedSelected");

        QTest::newRow("phone chat left empty, nothing selected")
            << QStringList{"一"} << "" << true << QStringList{} << QStringList{"一"}
            << QList<int>{};
        QTest::newRow("phone chat left empty, the earlier selection stays")
            << QStringList{"一", "二"} << "一" << true << QStringList{} << QStringList{"二", "一"}
            << QList<int>{1};
        QTest::newRow("phone chat left empty, then a new session")
            << QStringList{"一"} << "一" << true << QStringList{"new"} << QStringList{"聊天", "一"}
            << QList<int>{0};
        QTest::newRow("two new sessions at once")
            << QStringList{"一"} << "" << false << QStringList{"new", "new"}
            << QStringList{"聊天", "聊天", "一"} << QList<int>{0};
        // The new chat takes row 0 and pushes 二 and 一 to rows 1 and 2. Choosing 一 moves the
        // selection to row 2 and leaves the order alone.
        QTest::newRow("another session chosen right after a new one")
            << QStringList{"一", "二"} << "" << false << QStringList{"new", "select:一"}
            << QStringList{"聊天", "二", "一"} << QList<int>{2};
        QTest::newRow("selected session deleted, then a new one at once")
            << QStringList{"一", "二"} << "二" << false << QStringList{"delete:二", "new"}
            << QStringList{"聊天", "一"} << QList<int>{0};
        QTest::newRow("next with nothing selected takes the first")
            << QStringList{"一", "二"} << "" << false << QStringList{"step:1"}
            << QStringList{"二", "一"} << QList<int>{0};
        // From 三 at row 0 the steps lead to row 1 and then row 2. A second step counted from the
        // old selection would end at row 1.
        QTest::newRow("next twice at once goes two down")
            << QStringList{"一", "二", "三"} << "三" << false << QStringList{"step:1", "step:1"}
            << QStringList{"三", "二", "一"} << QList<int>{2};
        QTest::newRow("previous stops at the top")
            << QStringList{"一", "二"} << "二" << false << QStringList{"step:-1"}
            << QStringList{"二", "一"} << QList<int>{0};
        // Deleting 一 leaves 三 and 二 with 二 selected at row 1, already the last, so both steps must
        // stay there.
        QTest::newRow("next stops at the bottom, also after a delete")
            << QStringList{"一", "二", "三"} << "二" << false
            << QStringList{"delete:一", "step:1", "step:1"} << QStringList{"三", "二"}
            << QList<int>{1};
    }
    void selectionStaysOnOneStoredSession() {
        QFETCH(QStringList, stored);
        QFETCH(QString, selectedBefore);
        QFETCH(bool, phoneChat);
        QFETCH(QStringList, desktopSteps);
        QFETCH(QStringList, expectedTitles);
        QFETCH(QList<int>, expectedSelected);
        storeSessions(stored);
        // Searches the store and not a holder's list, which may lag. It takes the first match from
        // the top, and -1 if no title fits.
        const auto idOfTitle = [](const QString& title) {
            for (const SessionDO& session : Prefs::instance().getSessionList())
                if (session.title == title)
                    return *session.id;
            return qint64(-1);
        };
        if (!selectedBefore.isEmpty()) {
            // Selected straight in the store before a holder exists, so the holder must pick it up
            // when it starts. The title has to be a stored one, or the dereference has nothing to
            // read.
            SessionDO chosen = *Prefs::instance().getSession(idOfTitle(selectedBefore));
            chosen.isSelected = true;
            awaitTask(Prefs::instance().updateSessionList({chosen}));
        }

        if (phoneChat) {
            auto phoneIndex = openHolder();
            const QVariantMap route = Router::instance()->route(
                QStringLiteral("/core/chat"), {{"speechImmediately", false}}, true);
            auto* chat = route.value("properties").toMap().value("chat").value<ChatBLoC*>();
            QVERIFY(chat);
            // Nothing was sent, so the fresh chat has an id that the store does not know.
            QVERIFY(!Prefs::instance().getSession(chat->sessionId()));
            Chats::instance()->close(chat); // back without sending
            phoneIndex->dispose();          // the frame turns to the desktop form
        }

        auto desktop = openHolder();
        // The steps follow each other without waiting, so a later one can start while the list has
        // yet to show the earlier one.
        for (const QString& step : desktopSteps) {
            // The part after the first colon: "step:-1" gives "-1", and "new" gives an empty text
            // that goes unused.
            const QString title = step.section(u':', 1);
            if (step == QLatin1String("new"))
                desktop->newSession();
            else if (step.startsWith(QLatin1String("select:")))
                desktop->selectSession(idOfTitle(title));
            else if (step.startsWith(QLatin1String("delete:")))
                desktop->deleteSession(idOfTitle(title));
            else if (step.startsWith(QLatin1String("step:")))
                desktop->selectNeighbour(title.toInt());
        }

        QTRY_VERIFY(showsStore(*desktop));
        const QList<SessionDO> shown = desktop->visibleSessionList();
        QCOMPARE(titlesOf(shown), expectedTitles);
        QCOMPARE(selectedRowsOf(shown), expectedSelected);
        // The holder's own selection must name the same session as the flag in its list.
        if (!expectedSelected.isEmpty())
            QCOMPARE(idOf(desktop->selected()), *shown[expectedSelected.first()].id);
    }

    void selectionSurvivesRestart() {
        storeSessions({"一", "二", "三"});
        qint64 chosen = 0;
        {
            auto bloc = openHolder();
            QCOMPARE(bloc->selected(), std::nullopt);
            chosen = *bloc->visibleSessionList().at(1).id;
            bloc->selectSession(chosen);
            QTRY_COMPARE(idOf(bloc->selected()), chosen);
            // Ends the first holder for good, so the next one can know the choice only from what
            // was stored.
            bloc->dispose();
        }
        auto reopened = openHolder();
        // Compared without polling: the selection must be there as soon as init() returns.
        QCOMPARE(idOf(reopened->selected()), chosen);
        // Counts the stored flags, since a second selected session in the store would not show in
        // selected().
        int selectedCount = 0;
        for (const SessionDO& session : Prefs::instance().getSessionList())
            selectedCount += session.isSelected;
        QCOMPARE(selectedCount, 1);
    }

    void deleteRemovesSession() {
        storeSessions({"留下", "删除"});
        auto bloc = openHolder();
        // A copy, because the list's own element disappears with the deletion while its id is
        // still needed.
        const SessionDO doomed =
            *std::find_if(bloc->visibleSessionList().begin(), bloc->visibleSessionList().end(),
                          [](const SessionDO& s) { return s.title == QStringLiteral("删除"); });
        awaitTask(bloc->performSelectSession(doomed));
        QTRY_COMPARE(idOf(bloc->selected()), *doomed.id);
        // Attached after the selection has settled, so the single signal expected below is the one
        // from selected to none.
        QSignalSpy selection(bloc.get(), &IndexBLoC::selectedSessionChanged);

        bloc->deleteSession(*doomed.id);

        QTRY_COMPARE(titlesOf(bloc->visibleSessionList()), QStringList{"留下"});
        QCOMPARE(bloc->selected(), std::nullopt);
        QCOMPARE(selection.count(), 1);
        QVERIFY(!Prefs::instance().getSession(*doomed.id));
    }

    void networkBurstReloadsOnce() {
        m_network(NetworkState::wifi);
        // Taken relative to now, since the counter runs on through all cases.
        const int before = m_bannerRequests;
        auto bloc = openHolder(); // the hub's current state is the first event
        // The burst follows at once, well inside the reload interval however slow the machine.
        m_network(NetworkState::none);
        m_network(NetworkState::wifi);
        m_network(NetworkState::mobile);
        m_network(NetworkState::wifi);
        awaitTask(bloc->performLoadBanner()); // one known request after the burst
        // The holder's first state and the four changes may cost one request together; the
        // explicit load is the second.
        QTRY_COMPARE(m_bannerRequests.load(), before + 2);
        m_network(NetworkState::none);
    }

    // A banner that arrives after the holder that asked for it was disposed (its page was
    // rebuilt) is shown by the holder that took its place.
    void bannerOfAGoneHolderReachesItsSuccessor() {
        // Drops a banner kept by another case, which would otherwise pass for the one loaded here.
        ValueStore::current()->remove(IndexBLoC::bannerKey);
        m_bannerFails = false;
        auto asking = std::make_unique<IndexBLoC>();
        // Started but not awaited, so the load is still under way when its holder is disposed. The
        // holder object itself lives on to the end of the function.
        QCoro::Task<> load = asking->performLoadBanner();
        asking->dispose();
        IndexBLoC shown;
        awaitTask(std::move(load));
        // This holder asked for nothing itself, so id 3 can only come from the other one's load.
        QCOMPARE(shown.bannerOrDefault().id, 3);
    }

    void bannerKeptOnFailureAndAfterRestart() {
        ValueStore::current()->remove(IndexBLoC::bannerKey);
        m_bannerFails = false;
        {
            IndexBLoC fresh;
            QCOMPARE(fresh.bannerOrDefault().ratio, QStringLiteral("2.44"));
            awaitTask(fresh.performLoadBanner());
            QCOMPARE(fresh.bannerOrDefault().id, 3);
            m_bannerFails = true;
            // The server now answers 500; the load still completes, and the banner already shown
            // must survive it.
            awaitTask(fresh.performLoadBanner());
            QCOMPARE(fresh.bannerOrDefault().id, 3);
            // The server sends the ratio as the text "3"; the view gets a number.
            QCOMPARE(fresh.property("shownBanner").toMap().value("aspectRatio").toDouble(), 3.0);
        }
        IndexBLoC restarted;
        // No load precedes this check, so the banner comes from what the first holder kept.
        QCOMPARE(restarted.bannerOrDefault().id, 3);
        m_bannerFails = false;
    }
};

QTEST_MAIN(IndexBlocTest)
#include "tst_index_bloc.moc"
