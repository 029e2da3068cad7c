/*
 * Runs the process-wide holders against a scripted HTTP server, recording speech services and a
 * connectivity source changed by hand. The set-up puts these in place before the first test; the
 * tests then watch from outside, through the start record, the disposal counter, the listener and
 * the observables. The holders and the start record are shared by the whole run and not reset
 * between tests, so order matters: the voice is read before anything is chosen, and the start test
 * expects a record that is still empty.
 */
#include "../component_data/remote/scripted_server.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_vendor/speech_to_text/speech_to_text.h"
#include "component_vendor/text_to_speech/text_to_speech.h"
#include "framework/persist/value_store.h"
#include "module_core/account/user_bloc.h"
#include "module_core/bloc/global/app_bloc.h"
#include "module_core/bloc/global/home_hub_bloc.h"
#include "module_core/bloc/global/remote_config_bloc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

namespace {

// Records the order in which the global holders reached the services they start.
QStringList g_started;

class RecordingSpeech : public TextToSpeech {
public:
    // A QCoro task runs at once up to its first suspension, and this one has none, so the entry is
    // made within the call and its place in the list is the order of the calls.
    QCoro::Task<> init() override {
        g_started << QStringLiteral("speech output");
        co_return;
    }
    QCoro::Task<> speak(QString) override { co_return; }
    void stop() override {}
};

class RecordingDictation : public SpeechToText {
public:
    // Counts up for the whole run and is not reset, so a later test compares with the count it
    // found on entry.
    int disposals = 0;
    QCoro::Task<> init() override { co_return; }
    RecognizeStream& listen() override { return m_recognized; }
    QCoro::Task<RecognizeData> stop() override { co_return RecognizeData{}; }
    QCoro::Task<> cancel() override { co_return; }
    void dispose() override { ++disposals; }
};

// Connectivity the test changes by hand; the current state is delivered on subscription.
struct FakeConnectivity {
    // Kept while no one listens: after a change to none, the next subscriber is told none first,
    // not wifi.
    NetworkState state = NetworkState::wifi;
    // Holds one listener, a new subscription replacing the last. Empty means that nobody is
    // subscribed, which the dispose test checks.
    std::function<void(const NetworkState&)> listener;

    // The returned function keeps a pointer to this object, so the object must outlive each use of
    // the source.
    StreamSource<NetworkState> source() {
        return [this](std::function<void(const NetworkState&)> onValue,
                      std::function<void(std::exception_ptr)>) {
            // Noted on subscription, not when the source is made or handed over; otherwise the
            // set-up would already put it ahead of the speech output.
            g_started << QStringLiteral("connectivity");
            listener = std::move(onValue);
            listener(state);
            return Subscription([this] { listener = {}; });
        };
    }
    // The state is stored before the listener is told, so the change counts even with no one
    // subscribed.
    void change(NetworkState next) {
        state = next;
        if (listener)
            listener(state);
    }
};

// The texts in the order the holder shows them. Call it after a successful load, as the list is
// taken without a check; a message with no text gives an empty string.
QStringList presetTexts() {
    QStringList texts;
    for (const PresetMessageDO& m :
         RemoteConfigBLoC::instance()->presetMessageList().value()->value())
        texts << m.message.value_or(QString());
    return texts;
}

} // namespace

class GlobalBlocsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    ScriptedServer m_server;
    // Atomic because httplib answers requests on its own threads while the test switches it.
    std::atomic<bool> m_broken{false};
    RecordingSpeech m_speech;
    RecordingDictation m_dictation;
    FakeConnectivity m_connectivity;

private slots:
    // The data directory is redirected before anything persisted is opened, so the stored values
    // go to the temporary one. The server's address is read once it has started, and the services
    // are installed before any test starts the app holder.
    void initTestCase() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        m_server.routes().Get(
            "/api/chat/preset-messages", [this](const httplib::Request&, httplib::Response& res) {
                if (m_broken) {
                    res.status = 502;
                    return;
                }
                // Gives p0 to p19 in order, the first entry being {"id":0,"message":"p0"}; the
                // number in each text lets the shuffle test rebuild this order.
                std::string list = "[";
                for (int i = 0; i < 20; ++i)
                    list += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) +
                            R"(,"message":"p)" + std::to_string(i) + R"("})";
                res.set_content(R"({"data":)" + list + "]}", "application/json");
            });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        TextToSpeech::install(&m_speech);
        SpeechToText::install(&m_dictation);
        HomeHubBLoC::setConnectivitySource(m_connectivity.source());
    }

    // The services are members of this object, so their pointers are taken back before it is
    // destroyed.
    void cleanupTestCase() {
        TextToSpeech::install(nullptr);
        SpeechToText::install(nullptr);
    }

    // Before any choice the voice is neither male nor female, so the settings mark neither.
    void aFirstStartHoldsNoVoice() {
        QCOMPARE(UserBLoC::instance()->voiceGenderPosition(), int(Gender::unknown));
    }

    void appStartsAndDisposesTheGlobalHolders() {
        UserBLoC::instance()->setProtocolAgreed(true);
        awaitTask(AppBLoC::instance()->init());
        // Waits in the event loop until both entries are there. Comparing the whole list checks
        // the order too, and that neither service was started twice by then.
        QTRY_COMPARE(g_started, (QStringList{"speech output", "connectivity"}));
        QVERIFY(AppBLoC::instance()->isStarted());

        HomeHubBLoC* hub = HomeHubBLoC::instance();
        // No change has been made yet: wifi comes from the delivery on subscription.
        QCOMPARE(*hub->networkState().value(), NetworkState::wifi);
        m_connectivity.change(NetworkState::none);
        QCOMPARE(*hub->networkState().value(), NetworkState::none);

        // Going away tells no one the network changed: pages still alive would take it for the
        // network coming back and ask for what they show.
        QSignalSpy told(&hub->networkState(), &ObservableBase::changed);
        AppBLoC::instance()->dispose();
        QCOMPARE(m_dictation.disposals, 1);
        QVERIFY(!m_connectivity.listener);
        QCOMPARE(told.count(), 0);
        // Agreeing again after the disposal must start nothing. The wait lets queued work run
        // first, so a late start would show up in the count.
        UserBLoC::instance()->setProtocolAgreed(true);
        QTest::qWait(0);
        QCOMPARE(g_started.count(QStringLiteral("speech output")), 1);
    }

    void aFormChangeKeepsTheHoldersStarted() {
        // The new frame is built before the old one goes; a frame dropped half-built never
        // started. Only the last frame going disposes the holders.
        UserBLoC::instance()->setProtocolAgreed(true);
        AppBLoC* app = AppBLoC::instance();
        // Plain objects are enough, as the holder is given them only to tell one frame from
        // another.
        QObject desktop, phone, halfBuilt;
        // Taken afresh because the start test has already disposed once: in a full run the count
        // goes from 1 to 2 here.
        const int disposalsBefore = m_dictation.disposals;
        app->start(&desktop);
        QTRY_VERIFY(app->isStarted());
        app->start(&phone);
        // This frame never started, so its stop must not count against the two that did; if it
        // did, stopping the desktop frame would dispose the holders under the phone frame.
        app->stop(&halfBuilt);
        app->stop(&desktop);
        QVERIFY(app->isStarted());
        QCOMPARE(m_dictation.disposals, disposalsBefore);
        app->stop(&phone);
        QVERIFY(!app->isStarted());
        QCOMPARE(m_dictation.disposals, disposalsBefore + 1);
        app->stop(&phone); // twice: nothing more
        QCOMPARE(m_dictation.disposals, disposalsBefore + 1);
    }

    // A tab choice is told to those listening at that moment and not repeated to later ones: the
    // early listener gets lifestyle, the late one nothing. A position outside the tabs tells no
    // one, so the early list stays at one.
    void currentTabIsAnEventStream() {
        HomeHubBLoC* hub = HomeHubBLoC::instance();
        QList<std::optional<HomeTab>> early;
        const Subscription before = hub->currentTab().listen([&](const auto& t) { early << t; });
        hub->selectTab(homeTabPosition(HomeTab::lifestyle));
        QList<std::optional<HomeTab>> late;
        const Subscription after = hub->currentTab().listen([&](const auto& t) { late << t; });
        QCOMPARE(early, (QList<std::optional<HomeTab>>{HomeTab::lifestyle}));
        QVERIFY(late.isEmpty());
        hub->selectTab(99); // no such tab
        QCOMPARE(early.size(), 1);
        QCOMPARE(hub->tabTitle(homeTabPosition(HomeTab::session)), QStringLiteral("Mirelo"));
    }

    void presetMessagesAreShuffledAndKept() {
        RemoteConfigBLoC* config = RemoteConfigBLoC::instance();
        awaitTask(config->performLoadPresetMessages());
        QStringList texts = presetTexts();
        QCOMPARE(texts.size(), 20);
        QStringList sorted = texts;
        // Sorts by the number after the "p"; compared as text, p10 would come before p2 and the
        // service's order would not be rebuilt.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.mid(1).toInt() < b.mid(1).toInt();
        });
        QVERIFY2(texts != sorted, "20 messages kept the service's order"); // a chance of one in 20!
        const Json stored = *ValueStore::current()->read(RemoteConfigBLoC::presetMessageKey);
        QCOMPARE(stored.size(), std::size_t(20));
        // The first stored message is the first one shown, so it is the shuffled order that is
        // kept, not the service's.
        QCOMPARE(QString::fromStdString(stored[0]["message"].get<std::string>()), texts[0]);

        // The service now answers 502. The holder must report the error and leave the stored list
        // as the good load wrote it.
        m_broken = true;
        awaitTask(config->performLoadPresetMessages());
        QVERIFY(config->presetMessageList().hasError());
        QVERIFY(*ValueStore::current()->read(RemoteConfigBLoC::presetMessageKey) == stored);
        m_broken = false;
    }

    void upgradeIsOffered_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("offered");
        QTest::newRow("new version with a link") << "2.0.0"
                                                 << "https://x/app" << true;
        QTest::newRow("no link") << "2.0.0"
                                 << "" << false;
        QTest::newRow("ignored version") << "1.9.0"
                                         << "https://x/app" << false;
        QTest::newRow("no version counts as ignored") << ""
                                                      << "https://x/app" << false;
    }
    void upgradeIsOffered() {
        QFETCH(QString, version);
        QFETCH(QString, url);
        QFETCH(bool, offered);
        // Stored anew for each row, so each is judged against an ignored 1.9.0: 2.0.0 with a link
        // is offered, 1.9.0 is not.
        awaitTask(Prefs::instance().ignoreUpgrade(QStringLiteral("1.9.0")));
        AppUpgradeDO upgrade;
        // An empty cell leaves the field unset, so such a row tests an absent value, not an empty
        // one.
        if (!version.isEmpty())
            upgrade.version = version;
        if (!url.isEmpty())
            upgrade.url = url;
        QCOMPARE(RemoteConfigBLoC::shouldOfferUpgrade(upgrade), offered);
    }
};

QTEST_GUILESS_MAIN(GlobalBlocsTest)
#include "tst_global_blocs.moc"
