#pragma once

#include "component_data/model/chat/session_do.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Picks the sessions whose title matches a search keyword, used as a case-insensitive regular
// expression. A keyword that is not a valid pattern is matched as plain text. QRegularExpression
// has no time limit, so patterns run on a worker thread: when one takes longer than the budget
// (catastrophic backtracking), the work is cancelled and the keyword is matched as plain text,
// so the interface never freezes.
class SessionFilter : public QObject {
    Q_OBJECT

public:
    using Result = std::function<void(const QList<SessionDO>&)>;
    static constexpr std::chrono::milliseconds patternBudget{300};

    explicit SessionFilter(Result onResult, std::chrono::milliseconds budget = patternBudget,
                           QObject* parent = nullptr);
    ~SessionFilter() override;

    // Filters `sessions`; the result arrives through the callback, at once for an empty or
    // invalid keyword, later for a pattern. A newer call supersedes an unfinished one.
    void filter(QList<SessionDO> sessions, QString keyword);

    // Case-insensitive containment, the fallback for keywords that cannot run as patterns.
    static QList<SessionDO> plainMatches(const QList<SessionDO>& sessions, const QString& keyword);

private:
    void cancelRunning();
    void deliver(const QList<SessionDO>& visible);
    void overBudget();
    void patternDone();

    Result m_onResult;
    // Watches the worker's result on this thread, and lets go of it safely when we are gone.
    QFutureWatcher<QList<bool>> m_running;
    QTimer m_budget;
    QList<SessionDO> m_pendingSessions;
    QString m_pendingKeyword;
};
