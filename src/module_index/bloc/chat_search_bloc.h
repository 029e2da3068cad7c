#pragma once

#include "search_results_model.h"

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <chrono>
#include <memory>

// The search over the text of every message of every chat, for both forms of the session index.
// The query is searched a short while after the user stops typing, on a worker thread; results
// arrive grouped by chat, the first ones early. Typing on cancels a search still running, and
// results of a query that is no longer the newest are dropped.
class ChatSearchBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(SearchResultsModel* results READ results CONSTANT)
    // Whether a search for the query is waiting or running.
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
    // Whether the results are complete for the current, non-blank query.
    Q_PROPERTY(bool finished READ isFinished NOTIFY searchingChanged)

public:
    static constexpr const char* label = "搜索 BLoC";
    static constexpr std::chrono::milliseconds debounce{200};

    explicit ChatSearchBLoC(QObject* parent = nullptr);
    ~ChatSearchBLoC() override;

    const QString& query() const { return m_query; }
    // Waits for the user to stop typing, then searches; a blank query empties the results.
    void setQuery(const QString& query);
    SearchResultsModel* results() const { return m_results; }
    bool isSearching() const { return m_searching; }
    bool isFinished() const { return m_finished; }

    // Searches the current query now (the end of the wait after typing).
    Q_INVOKABLE void searchNow();
    // Opens the result at `row` at its message: asks the chat to show that message when it
    // opens, and gives the session as a map for opening it (empty when it is gone).
    Q_INVOKABLE QVariantMap choose(int row);

signals:
    void queryChanged();
    void searchingChanged();
    // Results of the current query arrived (the first batch, or more).
    void resultsArrived();

private:
    void cancelRunning();
    void receive(quint64 generation, const QList<SearchHit>& hits);
    void complete(quint64 generation);
    void setSearching(bool searching, bool finished);

    QString m_query;
    SearchResultsModel* m_results;
    QTimer m_debounce;
    // Bumped by every change of the query; a search whose number is not the newest stops and
    // its results are dropped.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_shownGeneration = 0;
    std::shared_ptr<const ChatCorpus> m_corpus; // of the running search
    QFuture<void> m_running;
    bool m_searching = false;
    bool m_finished = false;
};
