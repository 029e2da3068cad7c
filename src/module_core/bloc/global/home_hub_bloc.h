#pragma once

#include "framework/observable/kinds.h"
#include "module_core/bloc/global/home_tab.h"
#include "module_core/bloc/global/network_state.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

enum class ThemeMode { light, dark, system };

// What the home shell's parts share: the tab shown (an event stream: a new listener does not
// get the last tab), the theme mode and the device's connectivity.
class HomeHubBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ObservableBase* currentTab READ currentTabValue CONSTANT)
    Q_PROPERTY(ObservableBase* themeMode READ themeModeValue CONSTANT)
    Q_PROPERTY(ObservableBase* networkState READ networkStateValue CONSTANT)
    // Whether the desktop frame shows its dark theme (every mode but light).
    Q_PROPERTY(bool darkTheme READ darkTheme NOTIFY themeModeChanged)

public:
    static constexpr const char* label = "首页公共事件 BLoC";

    static HomeHubBLoC* instance();
    static HomeHubBLoC* create(QQmlEngine*, QJSEngine*);
    // Where connectivity comes from (the platform unless a test says otherwise); read by init.
    static void setConnectivitySource(StreamSource<NetworkState> source);

    // Follows the platform's connectivity from now on.
    QCoro::Task<> init();
    // Stops following connectivity and returns every value to its initial state, so the next
    // frame starts from a fresh hub.
    void dispose();

    Observable<std::optional<HomeTab>>& currentTab() { return m_currentTab; }
    Observable<ThemeMode>& themeMode() { return m_themeMode; }
    StreamValue<NetworkState>& networkState() { return m_networkState; }

    bool darkTheme() const { return m_themeMode.value() != ThemeMode::light; }

    Q_INVOKABLE void selectTab(int position);
    Q_INVOKABLE QString tabTitle(int position) const;

signals:
    void themeModeChanged();
    // The current tab was set (to the tab at `position`), for views that follow it.
    void tabSelected(int position);

private:
    HomeHubBLoC();
    ObservableBase* currentTabValue() { return &m_currentTab; }
    ObservableBase* themeModeValue() { return &m_themeMode; }
    ObservableBase* networkStateValue() { return &m_networkState; }

    Observable<std::optional<HomeTab>> m_currentTab;
    Observable<ThemeMode> m_themeMode;
    StreamValue<NetworkState> m_networkState;
    Subscription m_tabEvents;
};
