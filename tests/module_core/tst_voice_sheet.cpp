/*
 * Runs the QML cases of the voice sheet with the speech recogniser's native side, the speech
 * output and the chat service all scripted. Setup registers these parts before the QML engine
 * exists, then exposes them to QML as `speech`, `spoken` and `answers`. Through them a case feeds
 * in recognised text, reads what was spoken and holds back or releases an answer. At the end the
 * global registrations are withdrawn while Setup's members still live.
 */
#include "chat_fixture.h"
#include "component_data/data_source/local/flags.h"
#include "component_vendor/asr_plugin/scripted_asr_native.h"
#include "component_vendor/speech_to_text/tencent_stt.h"
#include "component_vendor/text_to_speech/text_to_speech.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

// Statically linked QML modules have to be named like this, or the linker may drop their plugins
// and the imports fail.
Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)

// The cloud recogniser over the scripted native side, counting how often a session is
// abandoned; the tests speak through `say`.
class SpeechInputProbe : public QObject, public TencentSTT {
    Q_OBJECT
    Q_PROPERTY(int cancels MEMBER m_cancels)
    Q_PROPERTY(ScriptedAsrNative* asr MEMBER m_asr CONSTANT)

public:
    explicit SpeechInputProbe(ScriptedAsrNative* asr)
        : m_asr(asr) {}
    // Counts the call, then lets the real recogniser cancel, so the session is ended as in the
    // application.
    QCoro::Task<> cancel() override {
        ++m_cancels;
        return TencentSTT::cancel();
    }
    // A recognition event for the one controller: the sentence text so far.
    Q_INVOKABLE void say(const QString& method, const QString& text) {
        // The sentence id is 0 in each call, so repeated calls report new text for the same
        // sentence.
        m_asr->emitEvent(
            1, method,
            {{QStringLiteral("sentence_id"), 0}, {QStringLiteral("sentence_text"), text}});
    }

private:
    ScriptedAsrNative* m_asr;
    int m_cancels = 0;
};

// The texts read aloud.
class SpeechOutputProbe : public QObject, public TextToSpeech {
    Q_OBJECT
    Q_PROPERTY(QStringList spoken MEMBER m_spoken)

public:
    QCoro::Task<> init() override { co_return; }
    QCoro::Task<> speak(QString text) override {
        m_spoken << text;
        co_return;
    }
    void stop() override {}
    Q_INVOKABLE void clear() { m_spoken.clear(); }

private:
    QStringList m_spoken;
};

// The chat service's next answer, finished; `hang` keeps it open until `release`.
class AnswerProbe : public QObject {
    Q_OBJECT

public:
    ChatService* service = nullptr;
    Q_INVOKABLE void script(const QString& answer, bool hang) {
        service->script({answerLine("a1", answer.toUtf8().constData(), true)}, hang);
    }
    Q_INVOKABLE void release() { service->release(); }
};

class Setup : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatService> m_service;
    // Declared before m_input, which keeps its address: members are destroyed in reverse order, so
    // the probe goes first.
    ScriptedAsrNative m_asr;
    SpeechInputProbe m_input{&m_asr};
    SpeechOutputProbe m_output;
    AnswerProbe m_answers;

public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        m_service = std::make_unique<ChatService>();
        m_answers.service = m_service.get();
        Flags::overrideForTest(Flags::Platform::Android);
        MethodChannel::installNative(QStringLiteral("asr_plugin"), &m_asr);
        SpeechToText::install(&m_input);
        TextToSpeech::install(&m_output);
        // Comes after the native side is registered under its channel name.
        awaitTask(m_input.init());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("speech"), &m_input);
        engine->rootContext()->setContextProperty(QStringLiteral("spoken"), &m_output);
        engine->rootContext()->setContextProperty(QStringLiteral("answers"), &m_answers);
    }
    void cleanupTestCase() {
        // An answer left hanging by a case is let go before the parts are taken out.
        m_service->release();
        TextToSpeech::install(nullptr);
        SpeechToText::install(nullptr);
        MethodChannel::installNative(QStringLiteral("asr_plugin"), nullptr);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(voice_sheet, Setup)

#include "tst_voice_sheet.moc"
