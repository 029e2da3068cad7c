/*
 * Searches the chats as the user types. A changed query restarts a debounce timer, searchNow then
 * scans a corpus on a one-thread pool, and the worker posts its hits back as queued calls. A
 * generation number ties these together: raising it tells a running scan to stop and makes calls
 * already queued count as stale. Unless the query becomes blank, the old rows stay until the new
 * search delivers a batch or completes.
 */
#include "chat_search_bloc.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/logger.h"
#include "module_core/chat/chats.h"
#include "module_index/search/chat_corpus.h"

#include <QPromise>
#include <QThreadPool>

namespace {

// One thread: a new search cancels the previous one, which then ends within one chat.
QThreadPool& searchPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

} // namespace

ChatSearchBLoC::ChatSearchBLoC(QObject* parent)
    : QObject(parent)
    , m_results(new SearchResultsModel(this)) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounce);
    connect(&m_debounce, &QTimer::timeout, this, &ChatSearchBLoC::searchNow);
}

ChatSearchBLoC::~ChatSearchBLoC() {
    // The worker posts to this object; it must be done before the object goes.
    cancelRunning();
    m_running.waitForFinished();
}

void ChatSearchBLoC::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    // Done at once, not when the timer fires, so no hits for the old text arrive during the
    // debounce.
    cancelRunning();
    if (query.trimmed().isEmpty()) {
        m_debounce.stop();
        m_results->reset();
        setSearching(false, false);
        return;
    }
    m_debounce.start();
    setSearching(true, false);
}

void ChatSearchBLoC::cancelRunning() {
    ++*m_generation;
}

void ChatSearchBLoC::searchNow() {
    m_debounce.stop();
    // Needed here as well as in setQuery, since a search can start again with the query unchanged.
    cancelRunning();
    const quint64 generation = *m_generation;
    auto query = std::make_shared<const TextQuery>(m_query);
    // A query that isn't blank can still hold nothing to search for once it is parsed.
    if (query->isEmpty()) {
        m_results->reset();
        setSearching(false, false);
        return;
    }
    setSearching(true, false);
    m_corpus = takeChatCorpus();
    // QPromise can only be moved; the shared pointer lets the worker's lambda be copied.
    auto promise = std::make_shared<QPromise<void>>();
    m_running = promise->future();
    searchPool().start(
        [this, promise, query, corpus = m_corpus, generation, current = m_generation] {
            promise->start();
            const auto stillWanted = [&] { return *current == generation; };
            const bool whole = scanChats(*corpus, *query, stillWanted, [&](QList<SearchHit> hits) {
                QMetaObject::invokeMethod(
                    this, [this, generation, hits = std::move(hits)] { receive(generation, hits); },
                    Qt::QueuedConnection);
            });
            // A scan that was cut short posts no completion, so the newer search alone settles the
            // searching state.
            if (whole)
                QMetaObject::invokeMethod(
                    this, [this, generation] { complete(generation); }, Qt::QueuedConnection);
            promise->finish();
        });
}

void ChatSearchBLoC::receive(quint64 generation, const QList<SearchHit>& hits) {
    if (generation != *m_generation)
        return; // a newer query started meanwhile
    // The first batch of a generation clears the older rows and hands the model the corpus its
    // hits refer to; later batches are appended.
    if (m_shownGeneration != generation) {
        m_results->reset(m_corpus);
        m_shownGeneration = generation;
    }
    m_results->append(hits);
    emit resultsArrived();
}

void ChatSearchBLoC::complete(quint64 generation) {
    if (generation != *m_generation)
        return;
    // No batch came, so the previous search's rows are still in the model and must be cleared
    // here.
    if (m_shownGeneration != generation) { // nothing matched
        m_results->reset(m_corpus);
        m_shownGeneration = generation;
    }
    L::d(QStringLiteral("全部对话搜索完成: ") + m_query + QStringLiteral(", 结果 ") +
         QString::number(m_results->count()));
    setSearching(false, true);
}

void ChatSearchBLoC::setSearching(bool searching, bool finished) {
    if (searching == m_searching && finished == m_finished)
        return;
    m_searching = searching;
    m_finished = finished;
    emit searchingChanged();
}

QVariantMap ChatSearchBLoC::choose(int row) {
    const QVariantMap result = m_results->get(row);
    // A row without data, a group row and a session that no longer exists all return an empty map,
    // and no message is focused.
    if (result.isEmpty() || result.value(QStringLiteral("isGroup")).toBool())
        return {};
    const qint64 sessionId = result.value(QStringLiteral("sessionId")).toLongLong();
    const std::optional<SessionDO> session = Prefs::instance().getSession(sessionId);
    if (!session)
        return {};
    Chats::instance()->focusMessage(sessionId,
                                    result.value(QStringLiteral("messageKey")).toString());
    return jsonToVariant(session->toJson()).toMap();
}
