/*
 * Maps each tab to its title; only the session title comes from the localized strings, the others
 * are fixed text.
 */
#include "home_tab.h"

#include "component_constant/l10n/localized_strings.h"

QString homeTabTitle(HomeTab tab) {
    switch (tab) {
    case HomeTab::session:
        return S::current().app_name();
    case HomeTab::workspace:
        return QStringLiteral("创作空间");
    case HomeTab::lifestyle:
        return QStringLiteral("生活助手");
    case HomeTab::settings:
        return QStringLiteral("设置中心");
    }
    return {};
}
