/*
 * Drives native speech recognisers over one method channel and routes their events back to whoever
 * started the recognition. A config's build asks the native side for a recogniser and wraps the
 * returned id in a controller; recognize then registers the caller's handlers under a new observer
 * id, sends that id over and starts recording. Native events carry the observer id, not the
 * controller's, and the registry looks the handlers up by it. An observer leaves the registry on
 * success, on release, when the next recognize replaces it or when its controller is destroyed.
 */
#include "asr_controller.h"

#include "framework/actions.h"
#include "framework/logger.h"
#include "method_channel.h"

#include <QHash>

namespace {

const MethodChannel& channel() {
    static const MethodChannel asr(QStringLiteral("asr_plugin"));
    return asr;
}

QVariantMap idArgument(qint64 id) {
    return {{QStringLiteral("id"), id}};
}

// The observers of every recognition, by an id that is never given twice.
class ObserverRegistry {
public:
    // Built on first use, which is the first recognize; until then the channel has no handler for
    // events.
    static ObserverRegistry& instance() {
        static ObserverRegistry registry;
        return registry;
    }

    int add(ASRController::Events events) {
        const int id = m_nextId++;
        m_observers.insert(id, std::move(events));
        return id;
    }
    void remove(int id) { m_observers.remove(id); }

private:
    // A channel name holds one handler, so this single registry takes the events of all
    // controllers and tells them apart by id. Capturing this is fine because the registry is a
    // static that lasts as long as the program.
    ObserverRegistry() {
        channel().setMethodCallHandler(
            [this](const QString& method, const QVariantMap& args) { dispatch(method, args); });
    }

    void dispatch(const QString& method, const QVariantMap& args) {
        // Ids start at 0, so an event without an id becomes -1 and matches no observer.
        const int id = args.value(QStringLiteral("id"), -1).toInt();
        const auto found = m_observers.constFind(id);
        if (found == m_observers.constEnd()) {
            L::d(QStringLiteral("语音识别事件无人接收: ") + method + QStringLiteral(", id: ") +
                 QString::number(id));
            return;
        }
        // A copy: the handlers may end this observer or start another.
        const ASRController::Events events = *found;
        const QString text = args.value(QStringLiteral("sentence_text")).toString();
        if (method == QLatin1String("onSliceSuccess")) {
            events.data({ASRDataType::SLICE, text});
        } else if (method == QLatin1String("onSegmentSuccess")) {
            events.data({ASRDataType::SEGMENT, text});
        } else if (method == QLatin1String("onSuccess")) {
            // Removed before the handlers run, so nothing more reaches this observer even if they
            // start a new recognition. The controller keeps the old id, and removing it again
            // later does nothing.
            m_observers.remove(id);
            events.data({ASRDataType::SUCCESS, std::nullopt});
            events.done();
        } else if (method == QLatin1String("onFailed")) {
            L::w(QStringLiteral("语音识别失败, code: ") +
                 args.value(QStringLiteral("code")).toString());
            // The observer stays registered here, unlike on success, so later events of the same
            // recognition still arrive.
            events.error(std::make_exception_ptr(ASRError()));
        } else if (method != QLatin1String("onStartRecord") &&
                   method != QLatin1String("onStopRecord")) {
            L::w(QStringLiteral("未知的语音识别事件: ") + method);
        }
    }

    QHash<int, ASRController::Events> m_observers;
    int m_nextId = 0;
};

// Calls are made outside co_await expressions: GCC 12 mishandles temporaries inside them.
QCoro::Task<QVariant> call(const QString& method, qint64 id) {
    return channel().invokeMethod(method, idArgument(id));
}

// Takes both ids by value, so the call doesn't depend on the controller while it waits for the
// answer.
QCoro::Task<> sendObserver(qint64 id, int observerId) {
    auto sent = channel().invokeMethod(
        QStringLiteral("ASRController.setObserver"),
        {{QStringLiteral("id"), id}, {QStringLiteral("observer_id"), observerId}});
    co_await std::move(sent);
}

} // namespace

QString asrDataTypeName(ASRDataType type) {
    switch (type) {
    case ASRDataType::SLICE:
        return QStringLiteral("SLICE");
    case ASRDataType::SEGMENT:
        return QStringLiteral("SEGMENT");
    case ASRDataType::SUCCESS:
        return QStringLiteral("SUCCESS");
    }
    return {};
}

QVariantMap ASRControllerConfig::toMap() const {
    return {
        {QStringLiteral("appID"), appID},
        {QStringLiteral("projectID"), projectID},
        {QStringLiteral("secretID"), secretID},
        {QStringLiteral("secretKey"), secretKey},
        {QStringLiteral("token"), token},
        {QStringLiteral("engine_model_type"), engine_model_type},
        {QStringLiteral("filter_dirty"), filter_dirty},
        {QStringLiteral("filter_modal"), filter_modal},
        {QStringLiteral("filter_punc"), filter_punc},
        {QStringLiteral("convert_num_mode"), convert_num_mode},
        {QStringLiteral("hotword_id"), hotword_id},
        {QStringLiteral("customization_id"), customization_id},
        {QStringLiteral("vad_silence_time"), vad_silence_time},
        {QStringLiteral("needvad"), needvad},
        {QStringLiteral("word_info"), word_info},
        {QStringLiteral("reinforce_hotword"), reinforce_hotword},
        {QStringLiteral("is_compress"), is_compress},
        {QStringLiteral("silence_detect"), silence_detect},
        {QStringLiteral("silence_detect_duration"), silence_detect_duration},
    };
}

QCoro::Task<std::unique_ptr<ASRController>> ASRControllerConfig::build() const {
    auto created = channel().invokeMethod(QStringLiteral("ASRController.new"), toMap());
    const QVariant id = co_await std::move(created);
    bool whole = false;
    const qint64 value = id.toLongLong(&whole);
    // An answer that can't be read as a number, such as the text "x7", leaves whole false and is
    // refused like a missing one.
    if (!id.isValid() || id.isNull() || !whole)
        throw PlatformFailure(QStringLiteral("ASRController.new"),
                              QStringLiteral("原生端没有返回识别器 id"));
    co_return std::make_unique<ASRController>(value);
}

// Sends nothing to the native side, since a destructor can't await an answer; the native
// recogniser goes only through release.
ASRController::~ASRController() {
    if (m_observerId >= 0)
        ObserverRegistry::instance().remove(m_observerId);
}

QCoro::Task<> ASRController::recognize(Events events) {
    ObserverRegistry& registry = ObserverRegistry::instance();
    // The old observer goes first, so late events of the earlier recognition find nobody.
    if (m_observerId >= 0)
        registry.remove(m_observerId);
    m_observerId = registry.add(std::move(events));
    // A QCoro task runs at once up to its first wait, so the observer id is handed over before the
    // start call below. Its answer isn't awaited here; only the start call decides when recognize
    // completes or fails.
    spawn(sendObserver(m_id, m_observerId));
    auto started = call(QStringLiteral("ASRController.start"), m_id);
    co_await std::move(started);
}

QCoro::Task<> ASRController::stop() {
    auto stopped = call(QStringLiteral("ASRController.stop"), m_id);
    co_await std::move(stopped);
}

QCoro::Task<> ASRController::release() {
    if (m_observerId >= 0)
        ObserverRegistry::instance().remove(m_observerId);
    // Cleared before the wait, so observerId() already reads -1 while the native side is still
    // releasing, and a later recognize has nothing to remove.
    m_observerId = -1;
    auto released = call(QStringLiteral("ASRController.release"), m_id);
    co_await std::move(released);
}
