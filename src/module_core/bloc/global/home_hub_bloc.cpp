#include "home_hub_bloc.h"

#include <QJSEngine>

namespace {

StreamSource<NetworkState>& connectivitySource() {
    static StreamSource<NetworkState> source = platformConnectivity();
    return source;
}

} // namespace

HomeHubBLoC* HomeHubBLoC::instance() {
    static HomeHubBLoC* hub = new HomeHubBLoC(); // lives for the whole run
    return hub;
}

HomeHubBLoC* HomeHubBLoC::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would own the singleton and could delete it while the static
    // pointer still refers to it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void HomeHubBLoC::setConnectivitySource(StreamSource<NetworkState> source) {
    connectivitySource() = std::move(source);
}

HomeHubBLoC::HomeHubBLoC()
    : m_currentTab(QStringLiteral("当前所在tab"), std::nullopt,
                   {.acceptEmpty = true, .replay = false})
    , m_themeMode(QStringLiteral("主题"), ThemeMode::dark)
    , m_networkState(QStringLiteral("网络状态"), NetworkState::mobile) {
    connect(&m_themeMode, &ObservableBase::changed, this, &HomeHubBLoC::themeModeChanged);
    m_tabEvents = m_currentTab.listen([this](const std::optional<HomeTab>& tab) {
        // An empty tab is reported as session, position 0.
        emit tabSelected(homeTabPosition(tab.value_or(HomeTab::session)));
    });
}

QCoro::Task<> HomeHubBLoC::init() {
    // A start after an earlier dispose begins from the unknown state, before the platform tells.
    m_networkState.reset();
    m_networkState.bind(connectivitySource());
    co_return;
}

void HomeHubBLoC::dispose() {
    // The network state is left as it was: published again on the way out, it read as the
    // network coming back and made the pages still alive ask for the banner and suggestions.
    m_networkState.unbind();
    m_currentTab.reset();
    m_themeMode.reset();
}

void HomeHubBLoC::selectTab(int position) {
    if (position >= 0 && position < int(allHomeTabs.size()))
        m_currentTab.add(allHomeTabs[std::size_t(position)]);
}

QString HomeHubBLoC::tabTitle(int position) const {
    if (position < 0 || position >= int(allHomeTabs.size()))
        return {};
    return homeTabTitle(allHomeTabs[std::size_t(position)]);
}
