/*
 * Checks how speech output picks a locale and a voice, and how it behaves on a machine without an
 * engine. The choosing functions work on plain lists, so table rows feed them offers and compare
 * the pick for the wanted locale zh-CN. The remaining tests run the speech output under an engine
 * name that does not exist, in several call orders, and count log lines, because failures there
 * end in warnings and not in exceptions.
 */
#include "await_task.h"
#include "component_vendor/text_to_speech/platform_text_to_speech.h"
#include "component_vendor/text_to_speech/voice_choice.h"
#include "log_capture.h"

#include <QTest>

namespace {

// An engine name no platform has: the speech output runs as on a machine without any engine.
const QString absentEngine = QStringLiteral("mirelo-absent-engine");

QList<QLocale> locales(const QStringList& names) {
    QList<QLocale> result;
    for (const QString& name : names)
        result.append(QLocale(name));
    return result;
}

// "name@locale" pairs; a voice without "@" does not tell its locale.
QList<OfferedVoice> voices(const QStringList& entries) {
    QList<OfferedVoice> result;
    for (const QString& entry : entries) {
        // "Li-mu@zh_CN" gives two parts, name and locale; "Li-mu" gives one, and the C locale then
        // marks the locale as untold.
        const QStringList parts = entry.split(QLatin1Char('@'));
        result.append({parts[0], parts.size() > 1 ? QLocale(parts[1]) : QLocale::c()});
    }
    return result;
}

} // namespace

class TextToSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void chooseLocaleFromOffered_data() {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("chosen"); // "" for none

        QTest::newRow("exact") << QStringList{"en_US", "zh_CN"} << "zh_CN";
        // Both are Chinese in simplified script and zh_SG comes first, so only a preference for
        // the exact locale can pick zh_CN.
        QTest::newRow("exact before same script") << QStringList{"zh_SG", "zh_CN"} << "zh_CN";
        QTest::newRow("same language and script") << QStringList{"en_US", "zh_SG"} << "zh_SG";
        // The language matches, but both places write traditional script, so nothing is chosen.
        QTest::newRow("traditional script is not it") << QStringList{"zh_TW", "zh_HK"} << "";
        QTest::newRow("cantonese is another language") << QStringList{"yue_HK"} << "";
        QTest::newRow("nothing offered") << QStringList{} << "";
    }
    void chooseLocaleFromOffered() {
        QFETCH(QStringList, offered);
        QFETCH(QString, chosen);
        const auto locale = chooseLocale(locales(offered), QLocale(QStringLiteral("zh-CN")));
        // QLocale::name() writes an underscore, so the expected names do too, although the wanted
        // locale is given with a hyphen.
        QCOMPARE(locale ? locale->name() : QString(), chosen);
    }

    void chooseVoiceFromOffered_data() {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chosen"); // -1 for none

        QTest::newRow("named voice") << QStringList{"Yu-shu@zh_CN", "Li-mu@zh_CN"} << "Li-mu" << 1;
        QTest::newRow("case aside") << QStringList{"li-mu@zh_CN"} << "Li-mu" << 0;
        // Both names fit; index 1 wins because its locale is known to match, whatever the order.
        QTest::newRow("its locale before an untold one")
            << QStringList{"Li-mu", "Li-mu@zh_CN"} << "Li-mu" << 1;
        // Without an "@" the entry "en" is a voice name, not a locale. It does not match, so the
        // second voice is taken at index 1.
        QTest::newRow("untold locale still fits") << QStringList{"en", "Li-mu"} << "Li-mu" << 1;
        QTest::newRow("same name, other locale") << QStringList{"Li-mu@en_US"} << "Li-mu" << -1;
        QTest::newRow("absent") << QStringList{"Chinese (Mandarin)", "Yu-shu@zh_CN"} << "Li-mu"
                                << -1;
        QTest::newRow("no voices") << QStringList{} << "Yu-shu" << -1;
    }
    void chooseVoiceFromOffered() {
        QFETCH(QStringList, offered);
        QFETCH(QString, name);
        QFETCH(int, chosen);
        const auto index = chooseVoice(voices(offered), name, QLocale(QStringLiteral("zh-CN")));
        // Tests whether there is an index, not its value, since 0 is a valid pick.
        QCOMPARE(index ? int(*index) : -1, chosen);
    }

    // Whatever the order of calls, a machine without an engine gets warnings, never failures.
    void withoutEngineEveryCallCompletes_data() {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("speakFailures");

        QTest::newRow("init twice") << QStringList{"init", "init"} << 0;
        // Speaking fails both before and after init, so two failures are expected; init has its
        // own warning, counted separately.
        QTest::newRow("speak before init") << QStringList{"speak", "init", "speak"} << 2;
        QTest::newRow("stop, voice, speak") << QStringList{"stop", "voice", "speak", "stop"} << 1;
    }
    void withoutEngineEveryCallCompletes() {
        QFETCH(QStringList, calls);
        QFETCH(int, speakFailures);
        LogCapture log;
        // Created after the log capture, so nothing it writes from its construction on is missed.
        PlatformTextToSpeech speech(absentEngine);
        for (const QString& call : calls) {
            if (call == QLatin1String("init"))
                awaitTask(speech.init());
            else if (call == QLatin1String("speak"))
                awaitTask(speech.speak(QStringLiteral("你好")));
            else if (call == QLatin1String("voice"))
                awaitTask(speech.setVoice({QStringLiteral("Li-mu"), QStringLiteral("zh-CN")}));
            else
                speech.stop();
        }
        // Each speak call logs its text once and then warns once, so both counts equal the number
        // of speak calls in the row.
        QCOMPARE(log.count(QtInfoMsg, QStringLiteral("开始文字转语音: 你好")), speakFailures);
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("文字转语言失败: ")), speakFailures);
        // Start-up does not wait for the engine: its answer to init comes later.
        QTRY_COMPARE(log.count(QtWarningMsg, QStringLiteral("语音引擎初始化失败: ")),
                     int(calls.count(QStringLiteral("init"))));
    }

    // A speech output made and dropped while a call is still queued ends cleanly.
    void droppedWhileBusy() {
        auto speech = std::make_unique<PlatformTextToSpeech>(absentEngine);
        // The task is kept without being awaited, so the speech output is stopped and destroyed
        // while the call may be unfinished. Awaiting it afterwards must still return, without
        // needing the destroyed object.
        auto pending = speech->speak(QStringLiteral("你好"));
        speech->stop();
        speech.reset();
        awaitTask(std::move(pending));
    }
};

QTEST_GUILESS_MAIN(TextToSpeechTest)
#include "tst_text_to_speech.moc"
