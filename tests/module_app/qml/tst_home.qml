import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.App
import Mirelo.Constant
import Mirelo.Core

Item {
    id: root

    height: 700
    width: 1000

    Component {
        id: drawerComponent

        DrawerMenu {
            height: 700
            width: 360
        }
    }

    Component {
        id: stackComponent

        RouteStack {
            anchors.fill: parent
            initialName: "/core/chat"
            mobileFrame: false
        }
    }

    Component {
        id: homeSpy

        SignalSpy {
            signalName: "replaceAllRequested"
            target: Navigator
        }
    }

    Component {
        id: menuComponent

        UserMenu {
        }
    }

    Component {
        id: userButtonComponent

        UserMenuButton {
        }
    }

    Component {
        id: topBarComponent

        TopBar {
            currentTab: 0
            width: 400
        }
    }

    Component {
        id: barOverCards

        // The top bar over a page's cards that have scrolled up beneath it.
        Item {
            height: 56
            width: 400

            Rectangle {
                color: "red"
                height: 200
                width: parent.width
                y: -80
            }

            TopBar {
                currentTab: 2
                width: parent.width
            }
        }
    }

    Component {
        id: railComponent

        HomeRail {
            currentTab: 0
        }
    }

    Component {
        id: bottomBarComponent

        BottomBar {
            width: 400
        }
    }

    Component {
        id: pagesComponent

        HomePages {
            height: 300
            pages: ["qrc:/qt/qml/Mirelo/App/LoginPicture.qml", "qrc:/qt/qml/Mirelo/App/AppVersion.qml"]
            width: 300
        }
    }

    Component {
        id: fakeWindow

        QtObject {
            property int visibility: Window.Windowed

            function showMaximized() {
                visibility = Window.Maximized;
            }

            function showNormal() {
                visibility = Window.Windowed;
            }
        }
    }

    Component {
        id: titleComponent

        WindowTitle {
            title: "标题"
            width: 400
        }
    }

    TestCase {
        function titlesOf(item, prefix) {
            const titles = [];
            const walk = node => {
                for (let i = 0; i < node.children.length; ++i) {
                    const child = node.children[i];
                    if (child.objectName.startsWith(prefix) && child.visible)
                        titles.push(child.title);
                    walk(child);
                }
            };
            walk(item);
            return titles;
        }

        // The home starts its stack with a reset: a page built before it would be built twice
        // (and its state holder started twice, each asking the service for its data).
        function test_start_builds_the_first_page_once() {
            const pages = createTemporaryObject(pagesComponent, root);
            const early = pages.pageAt(0);
            pages.reset();
            const shown = pages.pageAt(0);
            verify(shown !== null, "the first page is shown");
            verify(early === null || early === shown, "the first page was built once");
            compare(pages.pageAt(1), null);
            pages.currentIndex = 1;
            verify(pages.pageAt(1) !== null, "a page is built when first shown");
            compare(pages.pageAt(0), shown, "and the others are kept");
            pages.dropAll();
            compare(pages.pageAt(0), null);
            compare(pages.pageAt(1), null);
        }

        function test_drawer_entries_data() {
            return [{
                    "tag": "logged out",
                    "loggedIn": false,
                    "entries": ["我的收藏", "设置中心", "意见与反馈", "评价我们"]
                }, {
                    "tag": "logged in",
                    "loggedIn": true,
                    "entries": ["分享好友", "我的收藏", "设置中心", "意见与反馈", "评价我们", "退出登录", "注销账号"]
                }];
        }

        function test_drawer_entries(data) {
            if (data.loggedIn)
                testAccount.logIn("小明");
            else
                testAccount.logOut();
            const drawer = createTemporaryObject(drawerComponent, root);
            drawer.open();
            tryCompare(drawer, "opened", true);
            compare(titlesOf(drawer.contentItem, "drawer_"), data.entries);
            // logged in, the login picture is hidden or not built at all
            const login = findChild(drawer.contentItem, "drawerLogin");
            compare(login !== null && login.visible, !data.loggedIn);
        }

        function test_user_menu_entries_data() {
            return [{
                    "tag": "logged out",
                    "loggedIn": false
                }, {
                    "tag": "logged in",
                    "loggedIn": true
                }];
        }

        // The menu reads the stored login when it opens.
        function test_user_menu_entries(data) {
            if (data.loggedIn)
                testAccount.logIn("小明");
            else
                testAccount.logOut();
            const menu = createTemporaryObject(menuComponent, root, {
                    "loggedIn": UserBLoC.isLoggedIn()
                });
            menu.open();
            const names = [];
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).visible)
                    names.push(menu.itemAt(i).objectName);
            }
            const expected = data.loggedIn ? ["menuShare", "menuSettings", "menuFeedback", "menuLogout", "menuUnregister"] : ["menuLogin", "menuShare", "menuSettings", "menuFeedback"];
            compare(names, expected);
        }

        // The whole face of the rail's user button opens the menu, also the bare avatar of a
        // logged-out user.
        function test_rail_avatar_opens_the_menu_data() {
            return [{
                    "tag": "logged out",
                    "loggedIn": false
                }, {
                    "tag": "logged in",
                    "loggedIn": true
                }];
        }

        function test_rail_avatar_opens_the_menu(data) {
            if (data.loggedIn)
                testAccount.logIn("小明");
            else
                testAccount.logOut();
            const button = createTemporaryObject(userButtonComponent, root);
            waitForRendering(button);
            mouseClick(button, button.width / 2, 24);
            tryCompare(button.menu, "opened", true);
            // The menu opens beside the rail, leaving the nickname under the avatar readable.
            if (data.loggedIn) {
                const nickname = findChild(button, "nickname");
                tryVerify(() => nickname !== null && nickname.contentWidth > 0);
                const nicknameEnd = nickname.mapToItem(null, Math.max(nickname.width, nickname.contentWidth), 0).x;
                const menuStart = button.menu.contentItem.mapToItem(null, 0, 0).x;
                verify(menuStart >= nicknameEnd + 4, "the menu covers the nickname");
            }
            button.menu.close();
        }

        // The phone's user button lies inside the bar, clear of its edge.
        function test_top_bar_user_button_inside() {
            const bar = createTemporaryObject(topBarComponent, root);
            const button = findChild(bar, "userButton");
            verify(button.width >= 36);
            verify(button.x >= 0 && button.x + button.width <= bar.width - 8);
        }

        // The rail keeps its version label in sight down to a landscape phone's height.
        function test_rail_shows_its_version_data() {
            return [{
                    "tag": "desktop",
                    "height": 700
                }, {
                    "tag": "landscape phone",
                    "height": 390
                }];
        }
        function test_rail_shows_its_version(data) {
            const rail = createTemporaryObject(railComponent, root, {
                    "height": data.height
                });
            const version = findChild(rail, "appVersion");
            tryVerify(() => version.height > 0);
            const place = version.mapToItem(rail, 0, 0);
            verify(place.y >= 0 && place.y + version.height <= rail.height, "the version ends at " + (place.y + version.height) + " in " + rail.height);
        }

        // Cards scrolled up beneath the top bar do not show through it.
        function test_top_bar_hides_what_scrolls_beneath() {
            const scene = createTemporaryObject(barOverCards, root);
            waitForRendering(scene);
            const image = grabImage(scene);
            let showing = 0;
            for (let x = 60; x < scene.width - 60; x += 4)
                for (let y = 2; y < scene.height - 2; y += 4)
                    if (Qt.colorEqual(image.pixel(x, y), "red"))
                        ++showing;
            compare(showing, 0);
        }

        // The selected tab's label has the selected colour, the others the unselected one.
        function test_bottom_bar_labels_data() {
            return [0, 1, 2].map(tab => ({
                            "tag": "tab " + tab,
                            "tab": tab
                        }));
        }

        function test_bottom_bar_labels(data) {
            const bar = createTemporaryObject(bottomBarComponent, root, {
                    "currentTab": data.tab
                });
            for (let i = 0; i < 3; ++i)
                compare(Qt.colorEqual(bar.itemAt(i).contentItem.color, i === data.tab ? Theme.current.navigationSelected : Theme.current.navigationUnselected), true, "tab " + i);
        }

        // The bar asks the window for its state each time; the window manager does the sizing.
        function test_title_bar_double_click_toggles_maximised() {
            const window = createTemporaryObject(fakeWindow, root);
            const bar = createTemporaryObject(titleComponent, root, {
                    "targetWindow": window
                });
            mouseDoubleClickSequence(bar, 200, 20);
            compare(window.visibility, Window.Maximized);
            mouseDoubleClickSequence(bar, 200, 20);
            compare(window.visibility, Window.Windowed);
        }

        // An account end that failed (its end is never told) leaves nothing behind: the next
        // one goes home once, and a later end on its own goes nowhere.
        function test_failedAccountEndLeavesNoWayHome() {
            createTemporaryObject(stackComponent, root); // a navigator to go home on
            const home = createTemporaryObject(homeSpy, root);
            AccountFlows.endAccount(() => {});
            AccountFlows.endAccount(() => UserBLoC.accountEnded());
            compare(home.count, 1);
            UserBLoC.accountEnded();
            compare(home.count, 1);
        }

        name: "Home"
        when: windowShown
    }
}
