/*
 * Plays the native recogniser from a JSON script. handle records each call, then keeps a small
 * record per controller with its observer id and a run number. Starting or stopping raises the run
 * number and sets a timer for each scripted step; when a timer fires, the event goes out through
 * callProgram, but only if the controller still exists and is in the same run.
 */
#include "scripted_asr_native.h"

#include "framework/failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

QList<AsrScriptStep> stepsOf(const QJsonValue& value, const char* key) {
    // A missing key means no steps, while a key holding null or anything else that isn't a list is
    // an error.
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        throw FormatFailure(QStringLiteral("语音识别脚本的 %1 不是列表").arg(QLatin1String(key)));
    QList<AsrScriptStep> steps;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject step = item.toObject();
        if (!item.isObject() || !step.value(QStringLiteral("method")).isString())
            throw FormatFailure(
                QStringLiteral("语音识别脚本的 %1 含有无效步骤").arg(QLatin1String(key)));
        // Only method is required: a missing afterMs becomes 0 and missing arguments an empty map.
        steps.append({step.value(QStringLiteral("afterMs")).toInt(),
                      step.value(QStringLiteral("method")).toString(),
                      step.value(QStringLiteral("arguments")).toObject().toVariantMap()});
    }
    return steps;
}

} // namespace

AsrScript AsrScript::fromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Also catches valid JSON of another kind, such as a list at the top.
    if (!document.isObject())
        throw FormatFailure(QStringLiteral("语音识别脚本不是 JSON 对象: ") + error.errorString());
    const QJsonObject root = document.object();
    return {stepsOf(root.value(QStringLiteral("afterStart")), "afterStart"),
            stepsOf(root.value(QStringLiteral("afterStop")), "afterStop"),
            root.value(QStringLiteral("refuseNew")).toBool()};
}

ScriptedAsrNative::ScriptedAsrNative(AsrScript script, QObject* parent)
    : QObject(parent)
    , m_script(std::move(script)) {}

QStringList ScriptedAsrNative::methodsCalled() const {
    QStringList methods;
    for (const auto& call : m_calls)
        methods << call.first;
    return methods;
}

QCoro::Task<QVariant> ScriptedAsrNative::handle(QString method, QVariantMap arguments) {
    // Recorded before any check, so calls that are refused or throw are listed too.
    m_calls.append({method, arguments});
    if (method == QLatin1String("ASRController.new")) {
        // An invalid QVariant stands for "no result", which makes ASRControllerConfig::build
        // throw.
        if (m_script.refuseNew)
            co_return QVariant();
        const qint64 id = m_nextId++;
        m_controllers.insert(id, {});
        co_return id;
    }
    const qint64 id = arguments.value(QStringLiteral("id")).toLongLong();
    const auto found = m_controllers.find(id);
    if (found == m_controllers.end())
        throw PlatformFailure(QStringLiteral("ASR"),
                              QStringLiteral("没有这个识别器: ") + QString::number(id));
    if (method == QLatin1String("ASRController.setObserver")) {
        found->observerId = arguments.value(QStringLiteral("observer_id")).toInt();
    } else if (method == QLatin1String("ASRController.start")) {
        // Raised before replay, which notes the current run for its steps. After a start in run 1,
        // a stop moves to run 2, and start steps still waiting are dropped when their timers fire.
        ++found->run;
        replay(id, m_script.afterStart);
    } else if (method == QLatin1String("ASRController.stop")) {
        ++found->run;
        replay(id, m_script.afterStop);
    } else if (method == QLatin1String("ASRController.release")) {
        m_controllers.erase(found);
    } else {
        throw PlatformFailure(QStringLiteral("MissingPluginException"), method);
    }
    co_return QVariant();
}

void ScriptedAsrNative::emitEvent(qint64 controller, const QString& method, QVariantMap arguments) {
    // Replaces any id written in the script. The observer is read as the event goes out, so a
    // setObserver made after the replay began counts; an unknown controller gives -1, which no
    // observer has.
    arguments.insert(QStringLiteral("id"), m_controllers.value(controller).observerId);
    callProgram(method, arguments);
}

void ScriptedAsrNative::replay(qint64 controller, const QList<AsrScriptStep>& steps) {
    const int run = m_controllers.value(controller).run;
    int at = 0;
    for (const AsrScriptStep& step : steps) {
        // Waits add up: steps of 300 and 200 ms fire 300 and 500 ms after the replay began.
        at += step.afterMs;
        // The step is copied, since setScript may replace the list before the timer fires; with
        // this as context, the timers end with the object.
        QTimer::singleShot(at, this, [this, controller, run, step] {
            const auto found = m_controllers.constFind(controller);
            if (found != m_controllers.constEnd() && found->run == run)
                emitEvent(controller, step.method, step.arguments);
        });
    }
}
