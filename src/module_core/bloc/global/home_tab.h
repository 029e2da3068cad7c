#pragma once

#include <QString>
#include <array>

// The pages of the home shell; a tab's position is the index of its page in the page stack.
enum class HomeTab { session, workspace, lifestyle, settings };

inline constexpr std::array allHomeTabs{HomeTab::session, HomeTab::workspace, HomeTab::lifestyle,
                                        HomeTab::settings};

inline int homeTabPosition(HomeTab tab) {
    return int(tab);
}

// The session tab carries the program's name (the phone's top bar shows the name's picture then).
QString homeTabTitle(HomeTab tab);
