#include "index_bloc.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/json_variant.h"
#include "framework/logger.h"
#include "framework/persist/persisted.h"
#include "module_core/bloc/global/home_hub_bloc.h"
#include "module_core/bloc/global/remote_config_bloc.h"

#include <algorithm>

namespace {

QList<SessionDO> storedSessions() {
    // A holder made before the store is open (a view under test) starts empty.
    return Prefs::instance().isInitialised() ? Prefs::instance().getSessionList()
                                             : QList<SessionDO>();
}

// The stored sessions whose mark changes when `selectedId` becomes the selected one. Read from
// the store as it is now, not from a holder's copy: the copy catches up only when a write is
// accepted, and writing it back would undo what changed in between (a selection just made, a
// deletion, a chat's summary).
QList<SessionDO> selectionChanges(qint64 selectedId) {
    QList<SessionDO> changed;
    for (SessionDO& session : Prefs::instance().getSessionList()) {
        // An empty id equals no number, so a session without an id counts as not selected. With 1
        // selected and `selectedId` 2, sessions 1 and 2 are returned with their marks swapped, and
        // an unmarked session 3 is left out.
        const bool selected = session.id == selectedId;
        if (session.isSelected == selected)
            continue;
        session.isSelected = selected;
        changed.append(std::move(session));
    }
    return changed;
}

// The holders not yet disposed, oldest first.
QList<IndexBLoC*>& liveHolders() {
    static QList<IndexBLoC*> holders;
    return holders;
}

} // namespace

IndexBLoC::IndexBLoC(QObject* parent)
    : QObject(parent)
    , m_sessionList(QStringLiteral("会话列表"), storedSessions(), {.acceptEmpty = true})
    , m_banner(QStringLiteral("Banner"))
    , m_searchKeyword(QStringLiteral("搜索关键字"), QString(), {.acceptEmpty = true})
    , m_quickStartText(new TextEditController(this))
    , m_model(new SessionListModel(this))
    , m_visibleModel(new SessionListModel(this))
    , m_filter([this](const QList<SessionDO>& visible) { showVisible(visible); }) {
    persist<std::optional<BannerDO>>(
        m_banner, bannerKey,
        {.reader = [](const Json& json) -> std::optional<BannerDO> {
             return BannerDO::fromJson(json);
         },
         .writer = [](const std::optional<BannerDO>& banner) { return banner->toJson(); }});
    m_listFeed = m_sessionList.listen([this](const QList<SessionDO>& list) {
        m_model->setSessions(list);
        refilter();
    });
    m_keywordFeed = m_searchKeyword.listen([this](const QString&) { refilter(); });
    m_bannerFeed =
        m_banner.listen([this](const std::optional<BannerDO>&) { emit shownBannerChanged(); });
    liveHolders().append(this);
}

IndexBLoC::~IndexBLoC() {
    dispose();
}

void IndexBLoC::init() {
    if (m_disposed)
        return;
    // Without its store (a data step failed) the list shows its error instead of throwing out of
    // the view that starts the holder.
    try {
        m_sessionList.bind(Prefs::instance().sessionList());
    } catch (...) {
        m_sessionList.addError(std::current_exception());
    }
    m_networkFeed = HomeHubBLoC::instance()->networkState().listen([this](NetworkState state) {
        if (state != NetworkState::none)
            onNetworkEvent();
    });
    // The page opening asks for the preset messages once, in either form, also while offline
    // (the answer then says so); a network event delivered on listening has asked already.
    if (!m_lastReload.isValid())
        RemoteConfigBLoC::instance()->loadPresetMessages();
}

void IndexBLoC::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    liveHolders().removeAll(this);
    m_networkFeed.cancel();
    m_listFeed.cancel();
    m_keywordFeed.cancel();
    m_bannerFeed.cancel();
    m_sessionList.unbind();
    m_sessionList.close();
    m_banner.close();
    m_searchKeyword.close();
}

void IndexBLoC::onNetworkEvent() {
    // The first event of a burst passes; the rest of the burst would repeat its requests.
    if (m_lastReload.isValid() && m_lastReload.elapsed() < reloadIntervalMs)
        return;
    // Only an event that passes restarts the clock, so a steady stream still reloads about once a
    // second. With events at 0, 400 and 1000 ms, the first and the last pass.
    m_lastReload.start();
    RemoteConfigBLoC::instance()->loadPresetMessages();
    spawn(performLoadBanner());
}

QCoro::Task<> IndexBLoC::performLoadBanner() {
    try {
        const BannerDO banner = co_await Api::instance().getPublicBanner();
        // The index page may have been rebuilt while the answer was on its way (the home page
        // starts over when it opens or changes form): the holders shown now take it, also
        // when the one that asked is gone.
        for (IndexBLoC* holder : liveHolders())
            holder->m_banner.add(BannerDO(banner));
    } catch (...) {
        L::w(QStringLiteral("获取 Banner 失败: ") + failureText(std::current_exception()));
    }
}

QCoro::Task<> IndexBLoC::performNewSession() {
    SessionDO fresh = SessionDO::newSession();
    fresh.isSelected = true;
    // Done before `fresh` is moved from, as its id is needed. The new session is not stored yet,
    // so this yields the sessions losing their mark; they go into the same update as the new one,
    // which keeps a single selected session.
    QList<SessionDO> changed = selectionChanges(*fresh.id);
    changed.append(std::move(fresh));
    co_await Prefs::instance().updateSessionList(std::move(changed));
}

// The session is taken by value because a coroutine can outlive its caller's argument.
QCoro::Task<> IndexBLoC::performSelectSession(SessionDO session) {
    // A session deleted meanwhile stays deleted.
    if (!session.id || !Prefs::instance().getSession(*session.id))
        co_return;
    // Empty when the session is already the only selected one, and then nothing is written.
    QList<SessionDO> changed = selectionChanges(*session.id);
    if (!changed.isEmpty())
        co_await Prefs::instance().updateSessionList(std::move(changed));
}

QCoro::Task<> IndexBLoC::performDeleteSession(SessionDO session) {
    if (!session.id)
        co_return;
    const qint64 id = *session.id;
    // No other session is marked in its place, so deleting the selected one leaves selected()
    // empty.
    co_await Prefs::instance().deleteSession(id);
}

void IndexBLoC::search(const QString& keyword) {
    // The keyword's listener does the filtering, so results arrive through showVisible().
    m_searchKeyword.add(keyword);
}

void IndexBLoC::newSession() {
    m_asked.reset();
    spawn(performNewSession());
}

void IndexBLoC::selectSession(qint64 id) {
    if (auto session = sessionWithId(id)) {
        m_asked = id;
        spawn(performSelectSession(*session));
    }
}

void IndexBLoC::selectNeighbour(int step) {
    const QList<SessionDO>& visible = m_visibleModel->sessions();
    if (visible.isEmpty())
        return;
    qsizetype row = -1;
    for (qsizetype i = 0; i < visible.size(); ++i)
        if (m_asked ? visible[i].id == m_asked : visible[i].isSelected)
            row = i;
    if (row < 0 && m_asked) // the session asked for is gone
        for (qsizetype i = 0; i < visible.size(); ++i)
            if (visible[i].isSelected)
                row = i;
    const qsizetype next = row < 0 ? 0 : std::clamp<qsizetype>(row + step, 0, visible.size() - 1);
    if (next != row && visible[next].id)
        selectSession(*visible[next].id);
}

void IndexBLoC::deleteSession(qint64 id) {
    SessionDO session;
    session.id = id; // sessions are the same when their ids are
    spawn(performDeleteSession(session));
}

std::optional<SessionDO> IndexBLoC::sessionWithId(qint64 id) const {
    for (const SessionDO& session : m_sessionList.value().value_or(QList<SessionDO>()))
        if (session.id == id)
            return session;
    return std::nullopt;
}

void IndexBLoC::refilter() {
    if (m_disposed)
        return;
    // A missing list counts as empty, and a missing keyword as the empty one, which lets every
    // session through.
    m_filter.filter(m_sessionList.value().value_or(QList<SessionDO>()),
                    m_searchKeyword.value().value_or(QString()));
}

void IndexBLoC::showVisible(const QList<SessionDO>& visible) {
    m_visibleModel->setSessions(visible);
    const std::optional<SessionDO> now = selected();
    const std::optional<qint64> nowId = now ? now->id : std::nullopt;
    if (nowId && nowId == m_asked)
        m_asked.reset(); // caught up
    if (nowId != m_selectedId) {
        m_selectedId = nowId;
        emit selectedSessionChanged();
    }
    emit visibleSessionsChanged();
}

std::optional<SessionDO> IndexBLoC::selected() const {
    for (const SessionDO& session : m_visibleModel->sessions())
        if (session.isSelected)
            return session;
    return std::nullopt;
}

QVariant IndexBLoC::selectedSession() const {
    const std::optional<SessionDO> session = selected();
    return session ? jsonToVariant(session->toJson()) : QVariant();
}

const BannerDO& IndexBLoC::bannerOrDefault() const {
    const auto& value = m_banner.value();
    // There are two optionals to look through: the outer is empty while the stream has no value,
    // the inner when that value holds no banner.
    return value && *value ? **value : BannerDO::defaultBanner();
}

QVariantMap IndexBLoC::shownBanner() const {
    const BannerDO& banner = bannerOrDefault();
    QVariantList pictures;
    for (const BannerImageDO& image : banner.imageList())
        pictures.append(QVariantMap{
            {QStringLiteral("url"), image.url.value_or(QString())},
            {QStringLiteral("image"), SessionListModel::pictureUrl(image.imageOrPlaceholder())},
        });
    return {
        {QStringLiteral("code"), banner.code.value_or(QString())},
        {QStringLiteral("aspectRatio"), banner.aspectRatio()},
        {QStringLiteral("pictures"), pictures},
    };
}
