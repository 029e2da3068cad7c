/*
 * At most one run is current. filter() drops the former one, then either answers directly or gives
 * the titles to a worker and starts the budget timer. Whichever ends first, worker or timer,
 * delivers the result and shuts the other off. The worker holds its own copies and never touches
 * this object, so the pending members belong to the object's thread alone.
 */
#include "session_filter.h"

#include "framework/logger.h"

#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <memory>

namespace {

QString titleOf(const SessionDO& session) {
    return session.title.value_or(QString());
}

// Threads of their own: a stuck pattern must not hold up the process-wide pool.
QThreadPool& patternPool() {
    // The pool is never destroyed, because its destructor would wait for a pattern still running.
    // With two threads, one stuck pattern leaves the other free for newer keywords.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

} // namespace

SessionFilter::SessionFilter(Result onResult, std::chrono::milliseconds budget, QObject* parent)
    : QObject(parent)
    , m_onResult(std::move(onResult)) {
    m_budget.setSingleShot(true);
    m_budget.setInterval(budget);
    connect(&m_budget, &QTimer::timeout, this, &SessionFilter::overBudget);
    connect(&m_running, &QFutureWatcherBase::finished, this, &SessionFilter::patternDone);
}

SessionFilter::~SessionFilter() {
    cancelRunning();
}

QList<SessionDO> SessionFilter::plainMatches(const QList<SessionDO>& sessions,
                                             const QString& keyword) {
    QList<SessionDO> visible;
    for (const SessionDO& session : sessions)
        if (titleOf(session).contains(keyword, Qt::CaseInsensitive))
            visible.append(session);
    return visible;
}

void SessionFilter::filter(QList<SessionDO> sessions, QString keyword) {
    cancelRunning();
    if (keyword.isEmpty()) {
        deliver(sessions);
        return;
    }
    const QRegularExpression check(keyword, QRegularExpression::CaseInsensitiveOption);
    if (!check.isValid()) {
        L::i(QStringLiteral("搜索关键字不是有效的正则表达式, 按普通文本匹配: ") + keyword);
        deliver(plainMatches(sessions, keyword));
        return;
    }

    QStringList titles;
    for (const SessionDO& session : sessions)
        titles.append(titleOf(session));
    auto promise = std::make_shared<QPromise<QList<bool>>>();
    m_pendingSessions = std::move(sessions);
    m_pendingKeyword = keyword;
    m_running.setFuture(promise->future());
    // Started before the work is queued, so time spent waiting for a free thread counts against
    // the budget too.
    m_budget.start();
    patternPool().start([promise, titles, keyword] {
        promise->start();
        const QRegularExpression pattern(keyword, QRegularExpression::CaseInsensitiveOption);
        QList<bool> hits;
        for (const QString& title : titles) {
            // Cancelling takes effect between titles; a match already under way runs to its end.
            if (promise->isCanceled())
                break;
            hits.append(pattern.match(title).hasMatch());
        }
        if (!promise->isCanceled())
            promise->addResult(hits);
        promise->finish();
    });
}

void SessionFilter::cancelRunning() {
    m_budget.stop();
    // The old future must be cancelled before it is replaced, or the worker would not learn that
    // it should stop.
    m_running.cancel();
    m_running.setFuture(QFuture<QList<bool>>()); // a late result of the old run is not reported
}

void SessionFilter::overBudget() {
    L::w(QStringLiteral("搜索关键字匹配超时, 按普通文本匹配: ") + m_pendingKeyword);
    const QList<SessionDO> visible = plainMatches(m_pendingSessions, m_pendingKeyword);
    cancelRunning();
    deliver(visible);
}

void SessionFilter::patternDone() {
    // A run can finish without a result, and result() would then have nothing to return.
    if (m_running.isCanceled() || m_running.future().resultCount() == 0)
        return;
    m_budget.stop();
    const QList<bool> hits = m_running.result();
    QList<SessionDO> visible;
    // Hits are in the order of the sessions: true, false, true keeps the first and the third.
    for (qsizetype i = 0; i < hits.size() && i < m_pendingSessions.size(); ++i)
        if (hits[i])
            visible.append(m_pendingSessions[i]);
    m_running.setFuture(QFuture<QList<bool>>());
    deliver(visible);
}

void SessionFilter::deliver(const QList<SessionDO>& visible) {
    // Cleared before the callback, which may call filter() again and set a new pending list.
    m_pendingSessions.clear();
    if (m_onResult)
        m_onResult(visible);
}
