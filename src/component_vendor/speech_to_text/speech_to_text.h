#pragma once

#include "framework/observable/observable.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

// One recognition state: the whole text recognised so far in the current listening session.
struct RecognizeData {
    QString text;

    QVariant toVariant() const { return text; }
    bool operator==(const RecognizeData&) const = default;
};

// The recognition states of the listening sessions: it replays its latest value to each new
// listener, and holds an empty value between sessions.
using RecognizeStream = Observable<RecognizeData>;

// Turns speech into text. One process-wide instance, created on first use: the cloud recogniser
// behind "asr_plugin", unless start-up installs another (the system recogniser on iOS).
class SpeechToText {
public:
    virtual ~SpeechToText() = default;

    static SpeechToText& instance();
    // Replaces the process-wide instance (the system recogniser, fakes in tests); nullptr
    // returns to the cloud one. The caller keeps ownership.
    static void install(SpeechToText* recogniser);

    // Prepares the recogniser; safe to call again.
    virtual QCoro::Task<> init() { co_return; }
    // Starts a listening session. Its states and failures arrive on the returned stream, which
    // first replays its latest value (the empty value left by the previous session).
    virtual RecognizeStream& listen() = 0;
    // Ends the session and returns its last state ("" when nothing was recognised).
    virtual QCoro::Task<RecognizeData> stop() = 0;
    // Abandons the session.
    virtual QCoro::Task<> cancel() = 0;
    // Releases the recogniser when the frame goes away. The frame is rebuilt when the window
    // changes shape, so the instance stays usable: the next `init` prepares it again.
    virtual void dispose() = 0;

protected:
    // Sessions are numbered so that a late result of an ended session is recognised and dropped.
    int beginSession() { return ++m_session; }
    void endSession() { ++m_session; }
    bool isCurrent(int session) const { return session == m_session; }

    RecognizeData latest() const { return m_recognized.value().value_or(RecognizeData{}); }
    void pushEmpty() { m_recognized.add(RecognizeData{}); }

    RecognizeStream m_recognized{QStringLiteral("语音识别结果"), RecognizeData{},
                                 ObservableOptions{.acceptEmpty = true}};

private:
    int m_session = 0;
};
