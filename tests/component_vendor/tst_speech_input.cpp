/*
 * Drives dictation through a cloud recogniser on a scripted native side and through a system
 * recogniser replaced by a fake. The cloud tests get a fresh native side on the method channel,
 * run the start step, listen, and then emit native events to a controller by its id. Calls and
 * events cross an event loop, so the tests run it after listening and after sending, before they
 * compare anything. Delivered values are gathered in order and mostly compared as whole lists, so
 * a repeated or extra value fails a test just as a wrong one does.
 */
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_vendor/asr_plugin/asr_controller.h"
#include "component_vendor/asr_plugin/scripted_asr_native.h"
#include "component_vendor/speech_to_text/system_stt.h"
#include "component_vendor/speech_to_text/tencent_stt.h"
#include "framework/failure.h"
#include "log_capture.h"

#include <QTest>

namespace {

const QString channelName = QStringLiteral("asr_plugin");

// One native callback to play: the channel method it arrives under and the text that goes into its
// sentence.
struct Event {
    QString method;
    QString text;
};

// The id is 0 for every sentence, so the expected texts have to come from the order and kind of
// the events, not from their ids.
QVariantMap sentence(const QString& text) {
    return {{QStringLiteral("sentence_id"), 0}, {QStringLiteral("sentence_text"), text}};
}

// What a stream delivered: the text of each value, and the message of each failure.
struct Received {
    QStringList texts;
    QStringList errors;
    // Declared after the lists, so it is destroyed before them and its callbacks do not outlast
    // what they write to.
    Subscription subscription;

    // Both callbacks capture this, so a Received must stay where it is while it follows a stream;
    // a copy or a move would leave them writing to the old object.
    void follow(RecognizeStream& stream) {
        subscription =
            stream.listen([this](const RecognizeData& data) { texts << data.text; },
                          [this](std::exception_ptr error) { errors << failureText(error); });
    }
};

// A system recogniser whose availability and results the test decides.
class FakeSystemRecognizer : public SystemRecognizer {
public:
    bool answer = true;
    // Counts the calls to initialize(), which shows whether the answer is remembered or asked for
    // again.
    int initializations = 0;
    bool listening = false;
    // Empty until listen() has run; calling it earlier would throw std::bad_function_call. It
    // stays set after stop() and cancel().
    std::function<void(const QString&)> results;

    QCoro::Task<bool> initialize(Options) override {
        ++initializations;
        co_return answer;
    }
    // Language, flag and duration are ignored: the fake listens until stop() or cancel(), and
    // results come only when the test calls the stored callback.
    void listen(const QString&, bool, std::chrono::seconds,
                std::function<void(const QString&)> onResult) override {
        listening = true;
        results = std::move(onResult);
    }
    QCoro::Task<> stop() override {
        listening = false;
        co_return;
    }
    QCoro::Task<> cancel() override {
        listening = false;
        co_return;
    }
    bool isListening() const override { return listening; }
};

} // namespace

// Lets QList<Event> serve as a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Event)

class SpeechInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedAsrNative> m_native;

    // A cloud recogniser with its controller, over a fresh scripted native side.
    std::unique_ptr<TencentSTT> readyRecogniser(TencentSTT::Platform platform = {}) {
        // The start step has finished on return, but that does not promise a controller: when the
        // native side refuses, the recogniser comes back without one.
        auto stt = std::make_unique<TencentSTT>(std::move(platform));
        awaitTask(stt->init());
        return stt;
    }
    // Sends `events` to the controller's current observer and lets them arrive.
    void send(qint64 controller, const QList<Event>& events) {
        // The whole burst is emitted before the event loop runs, so the recogniser gets the events
        // one after another with no test code in between.
        for (const Event& e : events)
            m_native->emitEvent(controller, e.method, sentence(e.text));
        QCoreApplication::processEvents();
    }

private slots:
    // Qt Test runs this before each test function and each data row. With a new native side every
    // time, controller ids start at 1 again, which the tests rely on when they address events.
    void init() {
        m_native = std::make_unique<ScriptedAsrNative>();
        MethodChannel::installNative(channelName, m_native.get());
    }
    void cleanup() {
        // The channel holds a plain pointer, so it is cleared before the native side is destroyed;
        // the other order would leave it dangling for a moment.
        MethodChannel::installNative(channelName, nullptr);
        m_native.reset();
    }

    void controllerIsCreatedWithTheWholeConfiguration_data() {
        QTest::addColumn<QString>("token"); // "" for the account's own keys
        QTest::newRow("account keys from the build settings") << QString();
        QTest::newRow("temporary credentials") << QStringLiteral("temporary-token");
    }
    void controllerIsCreatedWithTheWholeConfiguration() {
        QFETCH(QString, token);
        // The settings are filled in both rows, so the second row also proves that temporary
        // credentials win over them: 1300000001 must arrive, not 1300000000. The id is stored as
        // text here but has to be sent as an integer.
        AppSettings::overrideForTest(QStringLiteral("SpeechAppId"), QStringLiteral("1300000000"));
        AppSettings::overrideForTest(QStringLiteral("SpeechSecretId"),
                                     QStringLiteral("settings-id"));
        AppSettings::overrideForTest(QStringLiteral("SpeechSecretKey"),
                                     QStringLiteral("settings-key"));
        TencentSTT::Platform platform;
        // Left unset in the first row, which makes the recogniser fall back to the build settings.
        if (!token.isEmpty())
            platform.credentials = [token]() -> QCoro::Task<SpeechCredentials> {
                // The token is read from the lambda's closure, not from the coroutine's own frame,
                // so the closure has to outlive the coroutine.
                co_return SpeechCredentials{1300000001, QStringLiteral("temp-id"),
                                            QStringLiteral("temp-key"), token};
            };
        auto stt = readyRecogniser(std::move(platform));
        QVERIFY(stt->hasController());
        // Starting up creates the controller and does nothing more; no observer is set and no
        // recognition begins before someone listens.
        QCOMPARE(m_native->methodsCalled(), QStringList{"ASRController.new"});
        const QVariantMap sent = m_native->calls().first().second;
        const QVariantMap expected = {
            {"appID", qint64(token.isEmpty() ? 1300000000 : 1300000001)},
            {"projectID", qint64(0)},
            {"secretID", token.isEmpty() ? "settings-id" : "temp-id"},
            {"secretKey", token.isEmpty() ? "settings-key" : "temp-key"},
            {"token", token},
            {"engine_model_type", "16k_zh"},
            {"filter_dirty", 0},
            {"filter_modal", 0},
            {"filter_punc", 0},
            {"convert_num_mode", 1},
            {"hotword_id", ""},
            {"customization_id", ""},
            {"vad_silence_time", 0},
            {"needvad", 1},
            {"word_info", 0},
            {"reinforce_hotword", 0},
            {"is_compress", true},
            {"silence_detect", false},
            {"silence_detect_duration", 5000},
        };
        // QVariantMap sorts its keys, so this compares the two sets whatever the order above, and
        // a missing or an additional key fails.
        QCOMPARE(sent.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Variants of different numeric types can compare equal, so a flag sent as 1 might
            // pass for true here; the type checks that follow rule that out.
            QCOMPARE(sent.value(it.key()), it.value());
            // Integers go as integers, the flags as booleans, texts as texts.
            QCOMPARE(sent.value(it.key()).typeId() == QMetaType::Bool,
                     it.value().typeId() == QMetaType::Bool);
            QCOMPARE(sent.value(it.key()).typeId() == QMetaType::QString,
                     it.value().typeId() == QMetaType::QString);
        }
        // A second start step keeps the controller.
        awaitTask(stt->init());
        // Still a single creation, although the start step has run twice.
        QCOMPARE(m_native->methodsCalled(), QStringList{"ASRController.new"});
    }

    void failedCreationLeavesSpeechInputSilent_data() {
        QTest::addColumn<bool>("nativeSide");
        QTest::newRow("native side answers without an id") << true;
        QTest::newRow("no native side") << false;
    }
    void failedCreationLeavesSpeechInputSilent() {
        QFETCH(bool, nativeSide);
        AsrScript refusing;
        // Has to be set before the recogniser is made, because the start step is what asks for a
        // controller.
        refusing.refuseNew = true;
        m_native->setScript(refusing);
        if (!nativeSide)
            MethodChannel::installNative(channelName, nullptr);
        // Capturing begins before the recogniser exists, since the warning is written during its
        // start step.
        LogCapture log;
        auto stt = readyRecogniser();
        QVERIFY(!stt->hasController());
        QVERIFY(
            log.contains(QtWarningMsg, QStringLiteral("腾讯语音识别初始化失败, 暂时无法使用 ")));
        // Listening without a controller is not an error: the stream opens, replays its empty
        // value and stays quiet, and stop() answers with an empty text.
        Received received;
        received.follow(stt->listen());
        QCoreApplication::processEvents();
        QCOMPARE(received.texts, QStringList{QString()}); // only the replayed empty value
        QVERIFY(received.errors.isEmpty());
        QCOMPARE(awaitTask(stt->stop()).text, QString());
    }

    void eventsBuildTheWholeText_data() {
        QTest::addColumn<QList<Event>>("events");
        QTest::addColumn<QStringList>("shown"); // after the replayed empty value
        // The first partial is shown as it is. The two finished sentences are stored without a
        // value of their own. The last partial then shows everything: finished sentences joined by
        // a line break, with the partial "公园" set directly after "我们去".
        QTest::newRow("two sentences and a partial")
            << QList<Event>{{"onSliceSuccess", "今天"},
                            {"onSegmentSuccess", "今天天气好。"},
                            {"onSegmentSuccess", "我们去"},
                            {"onSliceSuccess", "公园"}}
            << QStringList{"今天", "今天天气好。\n我们去公园"};
        // A partial holds the sentence so far, so the second value is "你好" and not "你你好".
        QTest::newRow("partials replace each other")
            << QList<Event>{{"onSliceSuccess", "你"}, {"onSliceSuccess", "你好"}}
            << QStringList{"你", "你好"};
        QTest::newRow("the end adds nothing")
            << QList<Event>{{"onSliceSuccess", "好"}, {"onSuccess", "好"}, {"onStopRecord", ""}}
            << QStringList{"好"};
    }
    void eventsBuildTheWholeText() {
        QFETCH(QList<Event>, events);
        QFETCH(QStringList, shown);
        auto stt = readyRecogniser();
        Received received;
        received.follow(stt->listen());
        QCoreApplication::processEvents();
        // mid(1) skips the creation call. The observer is registered before recognition starts, so
        // that the first events already have a receiver.
        QCOMPARE(m_native->methodsCalled().mid(1),
                 (QStringList{"ASRController.setObserver", "ASRController.start"}));
        send(1, events);
        QCOMPARE(received.texts, QStringList{QString()} + shown);
        QVERIFY(received.errors.isEmpty());
    }

    // stop() hands back the last text and leaves an empty value: the next session starts empty,
    // without the sentences of the previous one. cancel() does the same and ignores late events.
    void endingASessionEmptiesTheStream_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("stop") << true;
        QTest::newRow("cancel") << false;
    }
    void endingASessionEmptiesTheStream() {
        QFETCH(bool, confirm);
        auto stt = readyRecogniser();
        Received first;
        first.follow(stt->listen());
        QCoreApplication::processEvents();
        // One finished sentence and one partial. stop() must return both without a line break,
        // because a break only goes between finished sentences.
        send(1, {{"onSegmentSuccess", "第一句。"}, {"onSliceSuccess", "第二"}});
        if (confirm)
            QCOMPARE(awaitTask(stt->stop()).text, QStringLiteral("第一句。第二"));
        else
            awaitTask(stt->cancel());
        // Both endings look the same to the native side: cancel() also sends a stop.
        QCOMPARE(m_native->methodsCalled().last(), QStringLiteral("ASRController.stop"));
        QCOMPARE(first.texts.last(), QString());
        send(1, {{"onSliceSuccess", "迟到的"}});
        QCOMPARE(first.texts.last(), QString());

        // The same controller, still id 1, serves the second session. Had the old sentence been
        // kept, the new value would begin with "第一句。".
        Received second;
        second.follow(stt->listen());
        QCoreApplication::processEvents();
        send(1, {{"onSliceSuccess", "新的"}});
        QCOMPARE(second.texts, (QStringList{QString(), QStringLiteral("新的")}));
    }

    // The frame that disposes the recogniser is rebuilt when the window changes shape; the
    // next start step must bring dictation back.
    void disposedRecogniserStartsAgain() {
        auto stt = readyRecogniser();
        stt->dispose();
        // Disposal does not wait for the native side; running the event loop lets the release
        // reach it before the live controllers are checked.
        QCoreApplication::processEvents();
        QVERIFY(!stt->hasController());
        QVERIFY(m_native->liveControllers().isEmpty());
        awaitTask(stt->init());
        // The new controller gets id 2, not the freed 1, so the events below are addressed to 2.
        QCOMPARE(m_native->liveControllers(), QList<qint64>{2});
        Received received;
        received.follow(stt->listen());
        QCoreApplication::processEvents();
        send(2, {{"onSliceSuccess", "又能听了"}});
        QCOMPARE(received.texts, (QStringList{QString(), QStringLiteral("又能听了")}));
    }

    void failuresReachTheStreamAndListeningGoesOn() {
        auto stt = readyRecogniser();
        Received received;
        received.follow(stt->listen());
        QCoreApplication::processEvents();
        // The failure arrives on the stream's error side as "ASRError", without the native message
        // "超时", and leaves the subscription open: the partial sent afterwards still gets through.
        m_native->emitEvent(1, QStringLiteral("onFailed"),
                            {{"code", 4008}, {"message", "超时"}, {"response", "{}"}});
        QCoreApplication::processEvents();
        QCOMPARE(received.errors, QStringList{"ASRError"});
        send(1, {{"onSliceSuccess", "还在听"}});
        QCOMPARE(received.texts.last(), QStringLiteral("还在听"));
    }

    void refusedMicrophoneFailsTheStream() {
        // Permission is asked for when listening begins, so the start step succeeds and the
        // refusal shows up as a stream error, before any start call goes to the native side.
        auto stt =
            readyRecogniser({.requestMicrophone = []() -> QCoro::Task<bool> { co_return false; },
                             .credentials = {}});
        Received received;
        received.follow(stt->listen());
        QCoreApplication::processEvents();
        QCOMPARE(received.errors, QStringList{"Mirelo需要您的麦克风权限才能进行语言识别哦"});
        QVERIFY(!m_native->methodsCalled().contains(QStringLiteral("ASRController.start")));
    }

    void dictatedTextStaysOutOfInfoLogs() {
        auto stt = readyRecogniser();
        LogCapture log;
        Received received;
        received.follow(stt->listen());
        QCoreApplication::processEvents();
        send(1, {{"onSliceSuccess", "我的银行卡密码"}});
        QCOMPARE(received.texts.last(), QStringLiteral("我的银行卡密码"));
        // Proves that the event was logged at info level at all; without it the loop below would
        // also pass on an empty log.
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("识别类型: SLICE")));
        // Debug lines may hold the dictated text; a line of any other level may not.
        for (const LogCapture::Line& line : log.lines())
            QVERIFY2(line.type == QtDebugMsg || !line.message.contains(QStringLiteral("密码")),
                     qPrintable(line.message));
    }

    // Observer ids are never reused: releasing the first of two controllers must not hand its
    // place (and the events addressed to it) to the second.
    void releasingAControllerKeepsTheOthersEventsApart() {
        // Controllers are built directly here, without a recogniser, because two of them have to
        // live on one channel at the same time.
        auto first = awaitTask(ASRControllerConfig{}.build());
        auto second = awaitTask(ASRControllerConfig{}.build());
        QStringList toFirst, toSecond;
        // Keeps a reference to the list, so the list must outlive the recognition. Data without a
        // text is recorded as "SUCCESS", which makes the closing event visible among the texts.
        auto collect = [](QStringList& into) {
            return ASRController::Events{
                .data = [&into](const ASRData& d) { into << d.text.value_or("SUCCESS"); },
                .error = [](std::exception_ptr) {},
                .done = [] {}};
        };
        awaitTask(first->recognize(collect(toFirst)));
        awaitTask(second->recognize(collect(toSecond)));
        QCoreApplication::processEvents();
        QVERIFY(first->observerId() != second->observerId());
        const qint64 secondId = second->id();

        awaitTask(first->release());
        // An id of -1 means that the controller has no observer.
        QCOMPARE(first->observerId(), -1);
        QCOMPARE(m_native->liveControllers(), QList<qint64>{secondId});
        send(secondId, {{"onSliceSuccess", "第二个"}, {"onSegmentSuccess", "第二个。"}});
        // The closing event delivers data without a text, hence the third entry "SUCCESS" after
        // the partial and the finished sentence.
        m_native->emitEvent(secondId, QStringLiteral("onSuccess"), {{"text", "第二个。"}});
        QCoreApplication::processEvents();
        QCOMPARE(toSecond, (QStringList{"第二个", "第二个。", "SUCCESS"}));
        QVERIFY(toFirst.isEmpty());
        // The second's observer ended with its recognition: a late event reaches nobody.
        send(secondId, {{"onSliceSuccess", "迟到"}});
        QCOMPARE(toSecond.size(), 3);
    }

    void systemRecognizerIsCheckedOnce_data() {
        QTest::addColumn<bool>("available");
        QTest::newRow("available") << true;
        QTest::newRow("unavailable") << false;
    }
    void systemRecognizerIsCheckedOnce() {
        QFETCH(bool, available);
        // Declared before the recogniser that is given its address, so it is destroyed after it.
        FakeSystemRecognizer recognizer;
        recognizer.answer = available;
        SystemSTT stt(&recognizer);
        // Nothing is asked at construction: the availability stays unknown until the first use.
        QVERIFY(!stt.available().has_value());
        LogCapture log;
        Received received;
        received.follow(stt.listen());
        QCoreApplication::processEvents();
        // An availability still unknown would equal neither true nor false, so this also checks
        // that listening has settled it.
        QVERIFY(stt.available() == available);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("语音转文字服务是否可用: ") +
                                            (available ? "true" : "false")));
        const QString unavailable =
            QStringLiteral("语音转文字服务暂不可用哦, 请检查是否已授权或系统是否支持此功能");
        if (available) {
            QVERIFY(recognizer.listening);
            // Each result is the whole text so far and replaces the one before: "今天", then "今天下雨".
            recognizer.results(QStringLiteral("今天"));
            recognizer.results(QStringLiteral("今天下雨"));
            QCOMPARE(received.texts, (QStringList{"", "今天", "今天下雨"}));
            QCOMPARE(awaitTask(stt.stop()).text, QStringLiteral("今天下雨"));
            QCOMPARE(received.texts.last(), QString());
        } else {
            QCOMPARE(received.errors, QStringList{unavailable});
            // Unlike the cloud recogniser without a controller, an unavailable system recogniser
            // makes stop() and cancel() throw.
            QVERIFY_THROWS_EXCEPTION(TextFailure, awaitTask(stt.stop()));
            QVERIFY_THROWS_EXCEPTION(TextFailure, awaitTask(stt.cancel()));
        }
        // Listening and ending the session share one check, and a negative answer is remembered
        // just as a positive one is.
        QCOMPARE(recognizer.initializations, 1);
    }
};

// A core application is enough: the tests need an event loop but no windows.
QTEST_GUILESS_MAIN(SpeechInputTest)
#include "tst_speech_input.moc"
