#pragma once

#include "method_channel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>

// What the scripted recogniser says, and when: each step waits `afterMs` after the one before.
struct AsrScriptStep {
    int afterMs = 0;
    QString method;        // "onSliceSuccess", "onSegmentSuccess", "onSuccess", "onFailed", ...
    QVariantMap arguments; // "id" is added: the observer the controller was given
};

struct AsrScript {
    QList<AsrScriptStep> afterStart; // replayed once recording has started
    QList<AsrScriptStep> afterStop;  // replayed when recognition is stopped
    bool refuseNew = false;          // "ASRController.new" answers without an id

    // {"afterStart": [{"afterMs": 300, "method": "onSliceSuccess", "arguments": {...}}, ...],
    //  "afterStop": [...], "refuseNew": false}. Throws FormatFailure on another shape.
    static AsrScript fromJson(const QByteArray& json);
};

// A native side of "asr_plugin" that records what the program asks and replays scripted
// events: the recogniser of machines without one (tests, and manual runs of developer builds).
class ScriptedAsrNative : public QObject, public MethodChannelNative {
    Q_OBJECT

public:
    explicit ScriptedAsrNative(AsrScript script = {}, QObject* parent = nullptr);

    void setScript(AsrScript script) { m_script = std::move(script); }
    QCoro::Task<QVariant> handle(QString method, QVariantMap arguments) override;

    // Every call the program made, in order.
    const QList<QPair<QString, QVariantMap>>& calls() const { return m_calls; }
    Q_INVOKABLE QStringList methodsCalled() const;
    // Ids of the controllers created and not released.
    QList<qint64> liveControllers() const { return m_controllers.keys(); }
    // Sends `method` to the observer of controller `controller` now, as the recogniser would.
    Q_INVOKABLE void emitEvent(qint64 controller, const QString& method,
                               QVariantMap arguments = {});

private:
    struct Controller {
        int observerId = -1;
        int run = 0; // a new start, stop or release ends the steps still waiting
    };
    void replay(qint64 controller, const QList<AsrScriptStep>& steps);

    AsrScript m_script;
    QList<QPair<QString, QVariantMap>> m_calls;
    QHash<qint64, Controller> m_controllers;
    qint64 m_nextId = 1;
};
