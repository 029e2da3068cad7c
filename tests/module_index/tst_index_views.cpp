/*
 * Runs the QML tests of the index views over a real store and scripted speech input. Setup opens
 * the data and installs the recogniser before an engine exists, then hands the engine two context
 * objects. Through them the QML tests arrange sessions and favourites and play the native side of
 * dictation.
 */
#include "await_task.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/favorite_origin.h"
#include "component_vendor/asr_plugin/scripted_asr_native.h"
#include "component_vendor/speech_to_text/tencent_stt.h"
#include "quick_test_data.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

// The plugins are linked statically; without these references the linker could drop them and the
// QML imports would fail.
Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_IndexPlugin)

// Lets the views' tests arrange the stored sessions.
class SessionStore : public QObject {
    Q_OBJECT
public:
    // Blocks until the store is done, so QML can check the result on its next line.
    Q_INVOKABLE void clear() { awaitTask(Prefs::instance().clearSession()); }
    Q_INVOKABLE void add(const QString& title, int messageCount) {
        SessionDO session = SessionDO::newSession({.title = title});
        session.messageCount = messageCount;
        session.lastSendMessage = QStringLiteral("问") + title;
        awaitTask(Prefs::instance().editSession(session));
    }
    // A chat titled `title` whose answer `answerId` is a favourite, made after those before it.
    Q_INVOKABLE void addFavorite(const QString& title, const QString& answerId) {
        SessionDO session = SessionDO::newSession({.title = title});
        awaitTask(Prefs::instance().editSession(session));
        MessageResultDO answer;
        answer.id = answerId;
        answer.text = QStringLiteral("回答 ") + answerId;
        awaitTask(Prefs::instance().saveFavorite(
            FavoriteOrigin::mark(answer, *session.id, ++m_favoredAt)));
    }
    // Separate from clear(), which only asks for the sessions to be removed.
    Q_INVOKABLE void clearFavorites() {
        for (const MessageResultDO& favorite : Prefs::instance().getFavoriteList())
            awaitTask(Prefs::instance().removeFavorite(*favorite.id));
    }

private:
    // Raised before each use and never reset, so favourites made within one real millisecond still
    // have distinct, rising times.
    qint64 m_favoredAt = 1'700'000'000'000;
};

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;
    SessionStore m_store;
    // Dictation from the quick-start bar: the cloud recogniser over the scripted native side.
    ScriptedAsrNative m_asr;
    TencentSTT m_speech;

public slots:
    // The scripted native side is installed before the recogniser initialises over it.
    void applicationAvailable() {
        m_data.open();
        MethodChannel::installNative(QStringLiteral("asr_plugin"), &m_asr);
        SpeechToText::install(&m_speech);
        awaitTask(m_speech.init());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        QuickTestData::addImports(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("sessionStore"), &m_store);
        engine->rootContext()->setContextProperty(QStringLiteral("asr"), &m_asr);
    }
    // Both registrations point at members of this object, so they are withdrawn before it goes.
    void cleanupTestCase() {
        SpeechToText::install(nullptr);
        MethodChannel::installNative(QStringLiteral("asr_plugin"), nullptr);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(index_views, Setup)

#include "tst_index_views.moc"
