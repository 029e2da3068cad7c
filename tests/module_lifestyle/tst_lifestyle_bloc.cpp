/*
 * Tests the holder of the assistants list against a scripted HTTP server, a temporary data
 * directory and the real local stores. A load fetches two assistants, or gets a 500 when the
 * failure flag is set, and the tests compare what the holder shows before and after it. Opening an
 * assistant is observed as a push signal on the navigator, whose arguments carry the session. The
 * stores and the server are shared by all tests, so init() empties the list and the sessions
 * before each test and data row.
 */
#include "../component_data/remote/scripted_server.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "module_core/router/navigator.h"
#include "module_lifestyle/bloc/lifestyle_bloc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

namespace {

const char* assistantsJson =
    R"({"data":[{"id":7,"title":"美食顾问","content":"你是厨师。"},{"id":8,"title":"翻译官","used_count":12}]})";

// The session the last push on the navigator opens.
SessionDO pushedSession(const QSignalSpy& pushes) {
    // The second signal argument is the route's argument map; the session in it is decoded through
    // JSON. The spy must hold at least one push, since last() needs a non-empty list.
    const QVariantMap args = pushes.last().at(1).toMap();
    return SessionDO::fromJson(variantToJson(args.value(QStringLiteral("session"))));
}

} // namespace

class LifestyleBlocTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    ScriptedServer m_server;
    // Set by the test and read in the request handler, which httplib runs on a thread of its own,
    // hence atomic.
    std::atomic<bool> m_fails{false};
    // Stands in for the page stack: the tests look only at the push signal, so no real pages are
    // needed.
    QObject m_stack;

    // A holder whose first load has ended.
    std::unique_ptr<LifestyleBLoC> loadedHolder() {
        auto bloc = std::make_unique<LifestyleBLoC>();
        awaitTask(bloc->performLoad());
        return bloc;
    }

private slots:
    void initTestCase() {
        // The directory is redirected before any store opens, so the stores are created in the
        // temporary directory.
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        m_server.routes().Get("/api/chat/prompts",
                              [this](const httplib::Request&, httplib::Response& res) {
                                  // The flag is read at each request, so a test can switch between
                                  // success and failure without restarting the server.
                                  if (m_fails)
                                      res.status = 500;
                                  else
                                      res.set_content(assistantsJson, "application/json");
                              });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        Navigator::instance()->attach(&m_stack);
    }

    void init() {
        m_fails = false;
        // A successful load leaves its list stored. Without this removal, the "nothing stored"
        // rows would start with the two records of an earlier row.
        ValueStore::current()->remove(LifestyleBLoC::lifestyleListKey);
        awaitTask(Prefs::instance().clearSession());
    }

    // The stored list shows before the load ends; the load then replaces it or, failing,
    // shows the error. With nothing stored the list has no value (the grid skeleton).
    void listStates_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("valueBeforeLoad");
        QTest::addColumn<bool>("errorAfterLoad");
        // -1 stands for a list without a value, which differs from a list of size 0.
        QTest::addColumn<int>("sizeAfterLoad");
        QTest::newRow("stored list, load succeeds") << true << false << true << false << 2;
        QTest::newRow("stored list, load fails") << true << true << true << true << 1;
        QTest::newRow("nothing stored, load succeeds") << false << false << false << false << 2;
        QTest::newRow("nothing stored, load fails") << false << true << false << true << -1;
    }
    void listStates() {
        QFETCH(bool, stored);
        QFETCH(bool, fails);
        QFETCH(bool, valueBeforeLoad);
        QFETCH(bool, errorAfterLoad);
        QFETCH(int, sizeAfterLoad);
        if (stored)
            ValueStore::current()->write(LifestyleBLoC::lifestyleListKey,
                                         Json::parse(R"([{"id":3,"title":"旧的"}])"));
        m_fails = fails;
        LifestyleBLoC bloc;
        // Checked before performLoad(), so a value here can only come from the store, read while
        // the holder was constructed.
        QCOMPARE(bloc.lifestyleList().hasValue(), valueBeforeLoad);
        // A list that has not loaded yet must not count as empty, even when nothing is stored.
        QVERIFY(!bloc.lifestyleList().isEmpty());
        awaitTask(bloc.performLoad());
        QCOMPARE(bloc.lifestyleList().hasError(), errorAfterLoad);
        const auto& list = bloc.lifestyleList().value();
        // A failed load keeps the stored list beside the error: one stored record gives size 1
        // with an error, nothing stored gives -1 with an error.
        QCOMPARE(list ? int(list->size()) : -1, sizeAfterLoad);
        if (!fails) {
            // What was loaded is what the next start shows.
            LifestyleBLoC next;
            // This holder never loads, so its two records come from the store: the successful load
            // has overwritten the single record 3 with records 7 and 8.
            QCOMPARE(next.lifestyleList().value()->size(), 2);
        }
    }

    void assistantKeepsItsSession() {
        QSignalSpy pushes(Navigator::instance(), &Navigator::pushRequested);
        auto bloc = loadedHolder();
        bloc->openAssistant(0);
        QCOMPARE(pushes.size(), 1);
        QCOMPARE(pushes.last().at(0).toString(), QStringLiteral("/core/chat"));
        SessionDO opened = pushedSession(pushes);
        // Assistant 7 opens session 100007. The id is the same after a reload, which is how the
        // stored session is found again.
        QCOMPARE(opened.id, 100007);
        QCOMPARE(opened.title, QStringLiteral("美食顾问"));
        QCOMPARE(opened.systemPrompt->content, QStringLiteral("你是厨师。"));
        QVERIFY(Prefs::instance().getSession(100007));

        // The chat writes its summary and the user renames it and changes the instruction.
        opened.title = QStringLiteral("我的厨房");
        opened.prompt().content = QStringLiteral("只做素菜。");
        opened.messageCount = 3;
        opened.lastSendMessage = QStringLiteral("晚饭做什么?");
        awaitTask(Prefs::instance().editSession(opened));

        // A reload brings fresh records; opening again keeps what is stored.
        bloc = loadedHolder();
        bloc->openAssistant(0);
        // The spy now holds two pushes and the helper takes the later one. The reloaded record
        // still carries the server's title and instruction, so the changed texts can only come
        // from the stored session.
        const SessionDO again = pushedSession(pushes);
        QCOMPARE(again.id, 100007);
        QCOMPARE(again.title, QStringLiteral("我的厨房"));
        QCOMPARE(again.systemPrompt->content, QStringLiteral("只做素菜。"));
        QCOMPARE(again.messageCount, 3);
        // Read from the store once more, to show that opening the assistant did not overwrite the
        // summary there.
        const SessionDO stored = *Prefs::instance().getSession(100007);
        QCOMPARE(stored.messageCount, 3);
        QCOMPARE(stored.lastSendMessage, QStringLiteral("晚饭做什么?"));
    }

    void rowOutsideTheListOpensNothing() {
        QSignalSpy pushes(Navigator::instance(), &Navigator::pushRequested);
        auto bloc = loadedHolder();
        // The loaded list has rows 0 and 1, so 2 is the first index past its end.
        bloc->openAssistant(2);
        bloc->openAssistant(-1);
        QCOMPARE(pushes.size(), 0);
    }
};

QTEST_MAIN(LifestyleBlocTest)
#include "tst_lifestyle_bloc.moc"
