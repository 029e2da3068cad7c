import QtQuick
import QtTest
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core
import Mirelo.Index

Item {
    id: window

    height: 700
    width: 1000

    Component {
        id: destComponent

        IndexDest {
            anchors.fill: parent
        }
    }
    Component {
        id: screenComponent

        IndexScreen {
            height: 800
            width: 400
        }
    }
    Component {
        id: favoritesComponent

        FavoritesScreen {
            height: 800
            width: 400
        }
    }
    Component {
        id: bannerComponent

        BannerAd {
            width: 400
        }
    }
    Component {
        id: dotsOnPrimary

        // The dots over a picture in the primary colour, as the banner's first picture is.
        Rectangle {
            color: Theme.current.primary
            height: 20
            width: 120

            BannerDots {
                anchors.centerIn: parent
            }
        }
    }
    QtObject {
        id: fakeStack
    }
    SignalSpy {
        id: pushes

        signalName: "pushRequested"
        target: Navigator
    }

    TestCase {
        name: "IndexViews"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name);
                if (found)
                    return found;
            }
            // Delegates of lists live under their content item.
            if (item.contentItem && item.contentItem !== item)
                return findNamed(item.contentItem, name);
            return null;
        }

        function init() {
            sessionStore.clear();
            pushes.clear();
            Navigator.attach(fakeStack);
        }
        function cleanup() {
            Navigator.detach(fakeStack);
        }

        // From the keyboard the favourites list goes row by row; Delete takes out the current
        // favourite, not another, and Return opens the current one's chat; with none left the
        // empty text shows.
        function test_favourites_by_keyboard() {
            sessionStore.clearFavorites();
            sessionStore.addFavorite("旅行", "a");
            sessionStore.addFavorite("天文", "b");
            sessionStore.addFavorite("诗歌", "c");
            const screen = createTemporaryObject(favoritesComponent, window);
            const list = findNamed(screen, "favoritesList");
            const model = screen.bloc.favorites;
            compare(model.count, 3);
            compare(model.rowOf("c"), 0, "newest first");
            list.forceActiveFocus();
            keyClick(Qt.Key_Down);
            compare(list.currentIndex, 1);
            keyClick(Qt.Key_Delete);
            tryCompare(model, "count", 2);
            compare(model.rowOf("b"), -1);
            compare(model.rowOf("c"), 0);
            keyClick(Qt.Key_Return); // the current row is now the oldest one's
            compare(pushes.count, 1);
            compare(pushes.signalArguments[0][0], "/core/chat");
            compare(pushes.signalArguments[0][1].session.title, "旅行");
            verify(!findNamed(screen, "favoritesEmpty").visible);
            keyClick(Qt.Key_Delete);
            keyClick(Qt.Key_Delete);
            tryCompare(model, "count", 0);
            verify(findNamed(screen, "favoritesEmpty").visible);
        }

        function test_desktop_new_session_selected_then_deleted() {
            const dest = createTemporaryObject(destComponent, window);
            compare(findNamed(dest, "selectedChatPane").shownPane.objectName, "emptyDetail");
            // A first start says what to do, not only shows a picture.
            compare(findNamed(dest, "emptyHint").text, "从左侧选择一个会话, 或点 “+” 开始新的对话");
            compare(dest.bloc.visibleSessions.count, 0);
            mouseClick(findNamed(dest, "newSessionButton"));
            tryCompare(dest.bloc.visibleSessions, "count", 1);
            verify(dest.bloc.selectedSession);
            const pane = findNamed(dest, "selectedChatPane");
            compare(pane.shownPane.objectName, "chatPane");
            compare(pane.shownPane.chat.sessionId, dest.bloc.selectedSession.id);
            dest.bloc.deleteSession(dest.bloc.selectedSession.id);
            tryCompare(dest.bloc.visibleSessions, "count", 0);
            compare(dest.bloc.selectedSession, undefined);
            compare(pane.shownPane.objectName, "emptyDetail");
        }

        function test_desktop_search_filters_on_submit_only() {
            sessionStore.add("Alpha", 1);
            sessionStore.add("beta", 1);
            const dest = createTemporaryObject(destComponent, window);
            compare(dest.bloc.visibleSessions.count, 2);
            const field = findNamed(dest, "searchField");
            field.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_L);
            wait(0);
            compare(dest.bloc.visibleSessions.count, 2); // typing alone filters nothing
            keyClick(Qt.Key_Return);
            tryCompare(dest.bloc.visibleSessions, "count", 1);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            keyClick(Qt.Key_Return);
            tryCompare(dest.bloc.visibleSessions, "count", 2);
        }

        function test_mobile_start_button_without_sessions() {
            const screen = createTemporaryObject(screenComponent, window);
            const button = findNamed(screen, "startChatButton");
            verify(button.visible);
            waitForRendering(screen); // the page is laid out before it is clicked
            mouseClick(button);
            compare(pushes.count, 1);
            compare(pushes.signalArguments[0][0], "/core/chat");
        }

        function test_mobile_strip_lists_sessions() {
            sessionStore.add("一", 3);
            const screen = createTemporaryObject(screenComponent, window);
            compare(screen.bloc.sessions.count, 1);
            verify(!findNamed(screen, "startChatButton").visible);
        }

        function test_quick_start_opens_chat_and_clears() {
            const screen = createTemporaryObject(screenComponent, window);
            const field = findNamed(screen, "quickStartField");
            field.forceActiveFocus();
            keyClick(Qt.Key_H);
            keyClick(Qt.Key_I);
            compare(screen.bloc.quickStartText.text, "hi");
            keyClick(Qt.Key_Return);
            compare(pushes.count, 1);
            compare(pushes.signalArguments[0][1].message, "hi");
            compare(field.text, "");
            compare(screen.bloc.quickStartText.text, "");
        }

        // The voice button: a dictated question opens a new chat whose answer is read aloud;
        // a sheet confirmed without words opens nothing.
        function test_quick_start_voice_data() {
            return [{
                    "tag": "dictated",
                    "said": "今天吃什么",
                    "pushed": 1
                }, {
                    "tag": "nothing said",
                    "said": "",
                    "pushed": 0
                }];
        }
        function test_quick_start_voice(data) {
            const screen = createTemporaryObject(screenComponent, window);
            waitForRendering(screen);
            mouseClick(findNamed(screen, "quickStartVoice"));
            tryVerify(() => RootNavigator.openDialogs.length === 1);
            const sheet = RootNavigator.openDialogs[0];
            tryVerify(() => sheet.opened);
            wait(0);
            if (data.said !== "") {
                asr.emitEvent(1, "onSliceSuccess", {
                        "sentence_id": 0,
                        "sentence_text": data.said
                    });
                tryCompare(findNamed(sheet, "voiceText"), "text", data.said);
            }
            mouseClick(findNamed(sheet, "voiceConfirm"));
            tryVerify(() => RootNavigator.openDialogs.length === 0);
            wait(0);
            compare(pushes.count, data.pushed);
            if (data.pushed) {
                compare(pushes.signalArguments[0][0], "/core/chat");
                compare(pushes.signalArguments[0][1].message, data.said);
                compare(pushes.signalArguments[0][1].speechImmediately, true);
            }
        }

        // The current dot stands out from a picture in its own colour.
        function test_current_dot_shows_on_a_picture_of_its_colour() {
            const backing = createTemporaryObject(dotsOnPrimary, window);
            const dot = findNamed(backing, "currentDot");
            tryCompare(dot, "width", 18);
            waitForRendering(backing);
            const image = grabImage(backing);
            const place = dot.mapToItem(backing, 0, 0);
            let standing = 0;
            for (let x = Math.ceil(place.x); x < place.x + dot.width; ++x)
                for (let y = Math.ceil(place.y); y < place.y + dot.height; ++y)
                    if (!Qt.colorEqual(image.pixel(x, y), Theme.current.primary))
                        ++standing;
            verify(standing > 0, "the current dot is drawn in the picture's own colour");
        }

        function test_banner_dots_data() {
            return [{
                    "tag": "three pictures",
                    "pictures": 3
                }, {
                    "tag": "no pictures",
                    "pictures": 0
                }];
        }
        function test_banner_dots(data) {
            const pictures = [];
            for (let i = 0; i < data.pictures; ++i)
                pictures.push({
                        "url": "",
                        "image": "qrc:/assets/images/ic_bot_avatar.png"
                    });
            const banner = createTemporaryObject(bannerComponent, window, {
                    "banner": {
                        "aspectRatio": 2.5,
                        "pictures": pictures
                    }
                });
            const box = findNamed(banner, "bannerBox");
            compare(box.width / box.height, 2.5);
            compare(banner.implicitHeight, box.height + 24);
            let dots = 0;
            let current = null;
            for (let i = 0; i < box.children.length; ++i) {
                const row = box.children[i];
                for (let j = 0; j < row.children.length; ++j) {
                    const dot = row.children[j];
                    if (dot.objectName === "dot" || dot.objectName === "currentDot") {
                        ++dots;
                        if (dot.objectName === "currentDot")
                            current = dot;
                    }
                }
            }
            compare(dots, 5);
            verify(current);
            if (data.pictures > 1) {
                findNamed(banner, "carousel").incrementCurrentIndex();
                tryCompare(banner, "currentIndex", 1);
            }
        }

        function test_banner_by_keyboard_data() {
            return [{
                    "tag": "right turns on",
                    "keys": [Qt.Key_Right],
                    "shown": 1,
                    "opened": ""
                }, {
                    "tag": "left turns back round to the last",
                    "keys": [Qt.Key_Left],
                    "shown": 2,
                    "opened": ""
                }, {
                    "tag": "enter opens the shown entry",
                    "keys": [Qt.Key_Right, Qt.Key_Return],
                    "shown": 1,
                    "opened": "/banner/1"
                }, {
                    "tag": "space opens the first entry",
                    "keys": [Qt.Key_Space],
                    "shown": 0,
                    "opened": "/banner/0"
                }];
        }

        // Tab reaches the banner; it is named by the page it shows and turned and opened by keys.
        function test_banner_by_keyboard(data) {
            const pictures = [];
            for (let i = 0; i < 3; ++i)
                pictures.push({
                        "url": "mirelo:///banner/" + i,
                        "image": "qrc:/assets/images/ic_bot_avatar.png"
                    });
            const banner = createTemporaryObject(bannerComponent, window, {
                    "banner": {
                        "aspectRatio": 2.5,
                        "pictures": pictures
                    }
                });
            verify(banner.activeFocusOnTab, "Tab does not reach the banner");
            compare(banner.Accessible.role, Accessible.Button);
            compare(banner.Accessible.name, "横幅 1/3");
            banner.forceActiveFocus();
            pushes.clear();
            for (const key of data.keys)
                keyClick(key); // at once, as a person quick on the keys: Enter opens what Right turned to
            tryCompare(banner, "currentIndex", data.shown);
            compare(banner.Accessible.name, "横幅 " + (data.shown + 1) + "/3");
            compare(pushes.count, data.opened ? 1 : 0);
            if (data.opened)
                compare(pushes.signalArguments[0][0], data.opened);
        }
    }
}
