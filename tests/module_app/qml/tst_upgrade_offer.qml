import QtQuick
import QtTest
import Mirelo.App
import Mirelo.Core

Item {
    id: root

    height: 800
    width: 400

    Component {
        id: frameComponent

        RouteStack {
            anchors.fill: parent
        }
    }

    Component {
        id: topBarComponent

        TopBar {
            currentTab: 0
            width: 400
        }
    }

    TestCase {
        function walk(node, visit) {
            visit(node);
            for (let i = 0; i < node.children.length; ++i)
                walk(node.children[i], visit);
        }

        function named(name) {
            const found = [];
            walk(root.Window.contentItem, node => {
                    if (node.objectName === name && node.visible)
                        found.push(node);
                });
            return found;
        }

        // Starts the home page of one frame form against a service answering `record`.
        function startHome(mobile, record) {
            UserBLoC.setProtocolAgreed(true);
            testUpgrades.serve(record);
            const frame = createTemporaryObject(frameComponent, root, {
                    "mobileFrame": mobile
                });
            tryVerify(() => named(mobile ? "HomeScreen" : "HomeDest").length > 0);
            tryCompare(testUpgrades, "checks", 1);
            wait(100);
            return frame;
        }

        function cleanup() {
            for (const button of named("upgradeButton_取消"))
                mouseClick(button);
            tryVerify(() => named("upgradeTitle").length === 0);
            testUpgrades.stop();
        }

        function test_phone_home_offers_data() {
            return [{
                    "tag": "up to date",
                    "record": "",
                    "shown": false
                }, {
                    "tag": "newer version without a link",
                    "record": '{"version":"8.0.0","force":0,"url_type":1}',
                    "shown": false
                }, {
                    "tag": "newer version with a link",
                    "record": '{"version":"8.0.1","force":0,"url_type":1,"url":"https://mirelo.example/d"}',
                    "shown": true
                }];
        }

        // The phone home checks once when it is created and offers a record with a link, once.
        function test_phone_home_offers(data) {
            startHome(true, data.record);
            compare(named("upgradeTitle").length, data.shown ? 1 : 0);
            if (!data.shown)
                return;
            compare(named("upgradeTitle")[0].text, "发现新版本(8.0.1)");
            RemoteConfigBLoC.checkUpgrade();
            tryCompare(testUpgrades, "checks", 2);
            wait(100);
            compare(named("upgradeTitle").length, 1);
        }

        // The phone home is made again whenever the window turns narrow: a version declined in
        // this run is not offered again by the next home.
        function test_phone_home_offers_once_a_run() {
            const record = '{"version":"8.0.3","force":0,"url_type":1,"url":"https://mirelo.example/d"}';
            let frame = startHome(true, record);
            compare(named("upgradeTitle").length, 1);
            mouseClick(named("upgradeButton_取消")[0]);
            tryVerify(() => named("upgradeTitle").length === 0);
            frame.destroy();
            wait(0);
            startHome(true, record);
            compare(named("upgradeTitle").length, 0);
        }

        // At a first start the upgrade waits for the agreement, then comes in front with its
        // description wrapped to the dialog, no sideways bar across it.
        function test_phone_first_start_offers_after_agreement() {
            UserBLoC.setProtocolAgreed(false);
            testUpgrades.serve('{"version":"8.0.2","force":0,"url_type":1,"url":"https://mirelo.example/d","content":"1. 回答渲染更流畅, 长回答也不卡顿\\n2. 新增写作模板\\n3. 修复若干问题"}');
            createTemporaryObject(frameComponent, root, {
                    "mobileFrame": true
                });
            tryVerify(() => named("agreeButton").length > 0, 1000);
            tryCompare(testUpgrades, "checks", 1);
            wait(100);
            compare(named("upgradeTitle").length, 0);
            mouseClick(named("agreeButton")[0]);
            tryVerify(() => named("upgradeTitle").length === 1);
            const view = named("upgradeDescription")[0].parent.parent; // the scrolling view
            verify(view.contentWidth <= view.width, view.contentWidth + " wide in " + view.width);
        }

        // The desktop home checks by itself, so the rail's version label can mark an upgrade.
        function test_desktop_version_label_marks_upgrade() {
            let frame = startHome(false, "");
            compare(named("appVersion")[0].pending, false);
            frame.destroy();
            wait(0);
            startHome(false, '{"version":"8.1.0","force":0,"url_type":1,"url":"https://mirelo.example/d"}');
            tryCompare(named("appVersion")[0], "pending", true);
            compare(named("upgradeTitle").length, 0);
        }

        function test_top_bar_user_button_data() {
            return [{
                    "tag": "logged out",
                    "loggedIn": false
                }, {
                    "tag": "logged in",
                    "loggedIn": true
                }];
        }

        // Logged out, the top bar's user button is a person icon rather than an avatar.
        function test_top_bar_user_button(data) {
            if (data.loggedIn)
                testAccount.logIn("小明");
            else
                testAccount.logOut();
            const bar = createTemporaryObject(topBarComponent, root);
            compare(findChild(bar, "personIcon") !== null, !data.loggedIn);
        }

        name: "UpgradeOffer"
        when: windowShown
    }
}
