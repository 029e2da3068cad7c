/*
 * Checks which voice setSpeechGender hands to the installed speech output. A recording output is
 * installed around a single awaited call, and the voices it collected are then compared with the
 * row's expectation: one zh-CN voice, or none at all for an unknown gender.
 */
#include "await_task.h"
#include "module_core/account/speech_voice.h"

#include <QTest>

// Makes Gender usable inside a QVariant, the form in which test data columns hold their values.
Q_DECLARE_METATYPE(Gender)

namespace {

// Remembers the voices handed to it.
class RecordingSpeech : public TextToSpeech {
public:
    QList<SpeechVoice> voices;
    QCoro::Task<> init() override { co_return; }
    QCoro::Task<> speak(QString) override { co_return; }
    void stop() override {}
    QCoro::Task<> setVoice(SpeechVoice voice) override {
        voices.append(voice);
        co_return;
    }
};

} // namespace

class SpeechVoiceTest : public QObject {
    Q_OBJECT

private slots:
    void genderReachesSpeechOutput_data() {
        QTest::addColumn<Gender>("gender");
        QTest::addColumn<QString>("voice"); // "" when the speech output is not asked

        QTest::newRow("male") << Gender::male << "Li-mu";
        QTest::newRow("female") << Gender::female << "Yu-shu";
        QTest::newRow("unknown keeps the voice") << Gender::unknown << "";
    }
    void genderReachesSpeechOutput() {
        QFETCH(Gender, gender);
        QFETCH(QString, voice);
        RecordingSpeech speech;
        TextToSpeech::install(&speech);
        awaitTask(setSpeechGender(gender));
        // Taken out before the checks: a failing check returns at once and would leave a pointer
        // to the local `speech` installed.
        TextToSpeech::install(nullptr);
        if (voice.isEmpty()) {
            QVERIFY(speech.voices.isEmpty());
            return;
        }
        QCOMPARE(speech.voices.size(), 1);
        QCOMPARE(speech.voices[0].name, voice);
        QCOMPARE(speech.voices[0].locale, QStringLiteral("zh-CN"));
    }
};

QTEST_GUILESS_MAIN(SpeechVoiceTest)
#include "tst_speech_voice.moc"
