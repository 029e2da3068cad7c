#pragma once

#include "component_data/model/chat/session_do.h"
#include "component_data/model/endpoint/banner_do.h"
#include "component_data/model/endpoint/text_edit_controller.h"
#include "framework/observable/kinds.h"
#include "session_filter.h"
#include "session_list_model.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The state of the session index, shared by its desktop and mobile forms: the stored sessions,
// the banner, the quick-start text and the desktop search. A form creates one, starts it with
// init() and disposes it when the form goes.
class IndexBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ObservableBase* sessionList READ sessionListValue CONSTANT)
    Q_PROPERTY(SessionListModel* sessions READ sessionsModel CONSTANT)
    Q_PROPERTY(SessionListModel* visibleSessions READ visibleSessionsModel CONSTANT)
    Q_PROPERTY(QVariant selectedSession READ selectedSession NOTIFY selectedSessionChanged)
    Q_PROPERTY(ObservableBase* banner READ bannerValue CONSTANT)
    Q_PROPERTY(QVariantMap shownBanner READ shownBanner NOTIFY shownBannerChanged)
    Q_PROPERTY(ObservableBase* searchKeyword READ searchKeywordValue CONSTANT)
    Q_PROPERTY(TextEditController* quickStartText READ quickStartText CONSTANT)

public:
    static constexpr const char* label = "首页 BLoC";
    static inline const QString bannerKey = QStringLiteral("IndexBLoC/banner");
    // Network events closer together than this cause one reload.
    static constexpr qint64 reloadIntervalMs = 1000;

    explicit IndexBLoC(QObject* parent = nullptr);
    ~IndexBLoC() override;

    // Follows the stored sessions and reloads the remote parts on network events (the first
    // one arrives at once).
    Q_INVOKABLE void init();
    Q_INVOKABLE void dispose();

    QCoro::Task<> performNewSession();
    // Marks `session` as the selected one in the store, which every session list follows.
    static QCoro::Task<> performSelectSession(SessionDO session);
    QCoro::Task<> performDeleteSession(SessionDO session);
    // Loads the banner; a failure keeps the banner as it was.
    QCoro::Task<> performLoadBanner();

    StreamValue<QList<SessionDO>>& sessionList() { return m_sessionList; }
    OptionalValue<BannerDO>& banner() { return m_banner; }
    Observable<QString>& searchKeyword() { return m_searchKeyword; }
    // The sessions the desktop list shows: the session list filtered by the search keyword.
    const QList<SessionDO>& visibleSessionList() const { return m_visibleModel->sessions(); }
    // The selected session among the visible ones.
    std::optional<SessionDO> selected() const;
    // The loaded or restored banner, else the built-in one.
    const BannerDO& bannerOrDefault() const;

    // For views: each runs its operation; failures are logged, as nobody reports store writes.
    Q_INVOKABLE void search(const QString& keyword);
    Q_INVOKABLE void newSession();
    Q_INVOKABLE void selectSession(qint64 id);
    // Selects the visible session `step` rows below the selected one (above when negative), kept
    // within the list; with none selected, the first one.
    Q_INVOKABLE void selectNeighbour(int step);
    Q_INVOKABLE void deleteSession(qint64 id);

signals:
    void selectedSessionChanged();
    void shownBannerChanged();
    // The visible list was filtered again.
    void visibleSessionsChanged();

private:
    std::optional<SessionDO> sessionWithId(qint64 id) const;
    void refilter();
    void showVisible(const QList<SessionDO>& visible);
    void onNetworkEvent();

    ObservableBase* sessionListValue() { return &m_sessionList; }
    SessionListModel* sessionsModel() const { return m_model; }
    SessionListModel* visibleSessionsModel() const { return m_visibleModel; }
    QVariant selectedSession() const;
    ObservableBase* bannerValue() { return &m_banner; }
    QVariantMap shownBanner() const;
    ObservableBase* searchKeywordValue() { return &m_searchKeyword; }
    TextEditController* quickStartText() const { return m_quickStartText; }

    StreamValue<QList<SessionDO>> m_sessionList;
    OptionalValue<BannerDO> m_banner;
    Observable<QString> m_searchKeyword;
    TextEditController* m_quickStartText;
    SessionListModel* m_model;
    SessionListModel* m_visibleModel;
    SessionFilter m_filter;
    std::optional<qint64> m_selectedId;
    // The session last asked for, until the visible list shows it selected: a step taken before
    // then goes on from it, not from the selection the list still shows.
    std::optional<qint64> m_asked;
    Subscription m_listFeed;
    Subscription m_keywordFeed;
    Subscription m_bannerFeed;
    Subscription m_networkFeed;
    QElapsedTimer m_lastReload;
    bool m_disposed = false;
};
