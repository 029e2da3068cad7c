import QtQuick
import QtTest
import Mirelo.App
import Mirelo.Core
import Mirelo.User

Item {
    id: root

    height: 700
    width: 1000

    Component {
        id: stackComponent

        RouteStack {
            anchors.fill: parent
            initialName: "/core/chat"
            mobileFrame: false
        }
    }

    Component {
        id: phoneStackComponent

        RouteStack {
            anchors.fill: parent
            mobileFrame: true
        }
    }

    Component {
        id: desktopStackComponent

        RouteStack {
            anchors.fill: parent
            mobileFrame: false
        }
    }

    TestCase {
        function findNamed(name) {
            const walk = node => {
                if (node.objectName === name && node.visible)
                    return node;
                for (let i = 0; i < node.children.length; ++i) {
                    const found = walk(node.children[i]);
                    if (found)
                        return found;
                }
                return null;
            };
            return walk(root.Window.contentItem);
        }

        function topScreen(stack) {
            return stack.currentItem ? stack.currentItem.screen : null;
        }

        // A name no router knows, or a route whose screen is not there yet, leaves the pages
        // as they are instead of stacking a second home.
        function test_missingRouteStays_data() {
            return [{
                    "tag": "unknown name",
                    "name": "/nowhere"
                }, {
                    "tag": "under /index",
                    "name": "/index/x"
                }, {
                    "tag": "screen not built yet",
                    "name": "/user/poster"
                }];
        }

        function test_missingRouteStays(data) {
            const stack = createTemporaryObject(phoneStackComponent, root);
            stack.pushRoute("/core/web", {
                    "title": "T",
                    "url": "about:blank"
                });
            tryCompare(stack, "depth", 2);
            let result = "open";
            stack.pushRoute(data.name, {}).then(value => result = value);
            tryVerify(() => result === undefined);
            compare(stack.depth, 2);
            compare(topScreen(stack).objectName, "WebScreen");
            stack.replaceRoute(data.name, {});
            compare(stack.depth, 2);
        }

        // A route's state holder comes with the route (its arguments handed over) and goes after
        // its screen.
        function test_routeHolderLivesWithItsPage() {
            const stack = createTemporaryObject(phoneStackComponent, root);
            stack.pushRoute("/core/web", {
                    "title": "协议",
                    "url": "about:blank"
                });
            tryCompare(stack, "depth", 2);
            compare(topScreen(stack).bloc.title, "协议");
            const live = Router.liveRouteCount();
            stack.popRoute(undefined);
            tryVerify(() => Router.liveRouteCount() === live - 1);
            compare(stack.depth, 1);
        }

        // Right after going back, the page beneath takes a tap: its buttons work while the
        // closed page is still sliding away.
        function test_pageBeneathTakesTapsAtOnce() {
            testShare.actAsPhone(true);
            UserBLoC.setProtocolAgreed(true);
            const stack = createTemporaryObject(phoneStackComponent, root);
            stack.pushRoute("/core/web", {
                    "title": "T",
                    "url": "about:blank"
                });
            tryCompare(stack, "depth", 2);
            tryCompare(stack, "busy", false);
            stack.popTop(); // the back key
            tryCompare(stack, "depth", 1);
            mouseClick(findNamed("userButton"));
            tryCompare(stack, "depth", 2, 1000);
            tryVerify(() => topScreen(stack) && topScreen(stack).objectName === "LoginScreen");
        }

        // The phone's login chooser shows a phone icon on its phone button.
        function test_phoneLoginButtonShowsItsIcon() {
            testShare.actAsPhone(true);
            const stack = createTemporaryObject(phoneStackComponent, root);
            stack.pushRoute("/user/login", {});
            tryVerify(() => findNamed("phoneLoginButton") !== null);
            const shownPictures = node => {
                let count = node instanceof Image && node.visible && node.status === Image.Ready ? 1 : 0;
                for (let i = 0; i < node.children.length; ++i)
                    count += shownPictures(node.children[i]);
                return count;
            };
            tryVerify(() => shownPictures(findNamed("phoneLoginButton")) === 1);
        }

        function test_popUntilAndReplace() {
            testShare.actAsPhone(true);
            const stack = createTemporaryObject(phoneStackComponent, root);
            let firstResult = "open";
            stack.pushRoute("/core/web", {
                    "title": "1",
                    "url": "about:blank"
                }).then(value => firstResult = value);
            stack.pushRoute("/core/web", {
                    "title": "2",
                    "url": "about:blank"
                });
            tryCompare(stack, "depth", 3);
            stack.replaceRoute("/user/invite_code", {});
            tryVerify(() => topScreen(stack) && topScreen(stack).objectName === "InviteCodeScreen");
            compare(stack.depth, 3);
            stack.popUntil("/app/home");
            tryCompare(stack, "depth", 1);
            tryVerify(() => firstResult === undefined);
            compare(topScreen(stack).objectName, "HomeScreen");
        }

        // The invitation page blocks going back; the program itself can still close it.
        function test_blockedBack() {
            testShare.actAsPhone(true);
            const stack = createTemporaryObject(phoneStackComponent, root);
            stack.pushRoute("/user/invite_code", {});
            tryCompare(stack, "depth", 2);
            stack.popTop();
            wait(50);
            compare(stack.depth, 2);
            stack.popRoute(undefined);
            tryCompare(stack, "depth", 1);
        }

        // After a desktop login: a new user's dialog turns into the invitation form; a known
        // user's closes.
        function test_desktopLoginDialogAfterLogin() {
            const stack = createTemporaryObject(desktopStackComponent, root);
            stack.pushRoute("/user/login", {});
            tryVerify(() => findNamed("LoginDest") !== null);
            compare(stack.dialogs.length, 1);
            AfterLogin.afterLogin(findNamed("LoginDest"), false);
            tryVerify(() => findNamed("InviteCodeDest") !== null);
            tryVerify(() => findNamed("LoginDest") === null);
            compare(stack.dialogs.length, 1);
            compare(stack.depth, 1);
            AfterLogin.afterLogin(findNamed("InviteCodeDest"), true);
            tryCompare(stack.dialogs, "length", 0);
            compare(stack.depth, 1);
        }

        // The consent box shows the agreement flag and sets it.
        function test_consentRowFollowsTheFlag() {
            UserBLoC.setProtocolAgreed(false);
            const stack = createTemporaryObject(desktopStackComponent, root);
            stack.pushRoute("/user/login", {});
            tryVerify(() => findNamed("protocolCheck") !== null);
            const check = findNamed("protocolCheck");
            compare(check.checked, false);
            mouseClick(check);
            compare(UserBLoC.protocolAgreed.value, true);
            UserBLoC.setProtocolAgreed(false);
            compare(check.checked, false);
            UserBLoC.setProtocolAgreed(true);
            compare(check.checked, true);
        }

        function test_phoneLoginPagesAfterLogin_data() {
            return [{
                    "tag": "known user",
                    "knownUser": true,
                    "depth": 1,
                    "top": "HomeScreen"
                }, {
                    "tag": "new user",
                    "knownUser": false,
                    "depth": 3,
                    "top": "InviteCodeScreen"
                }];
        }

        function test_phoneLoginPagesAfterLogin(data) {
            testShare.actAsPhone(true);
            UserBLoC.setProtocolAgreed(true);
            const stack = createTemporaryObject(phoneStackComponent, root);
            stack.pushRoute("/user/login", {});
            tryCompare(stack, "depth", 2);
            Launch.phoneLoginScreen();
            tryCompare(stack, "depth", 3);
            AfterLogin.afterLogin(topScreen(stack), data.knownUser);
            tryCompare(stack, "depth", data.depth);
            tryVerify(() => topScreen(stack) && topScreen(stack).objectName === data.top);
        }

        function cleanup() {
            testShare.actAsPhone(false);
        }

        function findCancel() {
            const walk = node => {
                if (node.text === "取消" && node.visible && node.clicked)
                    return node;
                for (let i = 0; i < node.children.length; ++i) {
                    const found = walk(node.children[i]);
                    if (found)
                        return found;
                }
                return null;
            };
            return walk(root.Window.contentItem);
        }

        // The code editor is a dialog of its own, not a route: its cancel closes it and leaves
        // the page under it.
        function test_cancelInAPlainDialogLeavesThePages() {
            const stack = createTemporaryObject(stackComponent, root);
            stack.pushRoute("/core/chat", {});
            tryCompare(stack, "depth", 2);
            let result = "open";
            CodeDialogs.showCodeEditorDialog(stack, null).then(value => result = value);
            tryVerify(() => findCancel() !== null);
            findCancel().clicked();
            tryVerify(() => result === undefined);
            wait(50);
            compare(stack.depth, 2);
        }

        name: "RouteStack"
        when: windowShown
    }
}
