pragma Singleton
import QtQuick
import Mirelo.Core

// The drawer's entries while logged in and out, and what each does.
QtObject {
    readonly property var loggedIn: [share, favorites, settings, feedback, rating, logout, unregister]
    readonly property var loggedOut: [favorites, settings, feedback, rating]
    readonly property var share: ({
            "title": "分享好友",
            "icon": "ic_share.png"
        })
    readonly property var settings: ({
            "title": "设置中心",
            "icon": "ic_settings.png"
        })
    readonly property var feedback: ({
            "title": "意见与反馈",
            "icon": "ic_feedback.png"
        })
    readonly property var rating: ({
            "title": "评价我们",
            "icon": "ic_rating.png"
        })
    readonly property var logout: ({
            "title": "退出登录",
            "icon": "ic_logout.png"
        })
    readonly property var unregister: ({
            "title": "注销账号",
            "icon": "ic_clear_history.png"
        })
    // Favourites are kept on the device, with or without a login.
    readonly property var favorites: ({
            "title": "我的收藏",
            "icon": "ic_favorite.png"
        })

    function run(title, drawer) {
        switch (title) {
        case share.title:
            return drawer.go("/user/share");
        case settings.title:
            return drawer.go("/user/settings");
        case feedback.title:
            return drawer.go("/user/feedback");
        case rating.title:
            return InAppReview.requestReview();
        case logout.title:
            return AccountFlows.drawerLogout(drawer);
        case unregister.title:
            return AccountFlows.unregister(drawer);
        case favorites.title:
            return drawer.go("/core/favorites");
        }
    }
}
