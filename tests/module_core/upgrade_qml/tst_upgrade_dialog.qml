import QtQuick
import QtTest
import Mirelo.Core

Item {
    id: root

    height: 800
    width: 400

    TestCase {
        function record(fields) {
            return Object.assign({
                    "version": "2.0.0",
                    "force": 0,
                    "url_type": 1,
                    "url": "https://mirelo.example/download",
                    "content": "1. 更快"
                }, fields);
        }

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

        function shown() {
            return findNamed("upgradeTitle") !== null;
        }

        function title() {
            return findNamed("upgradeTitle").text;
        }

        // The texts of the shown buttons, in order.
        function buttons() {
            const texts = [];
            const walk = node => {
                if (node.objectName.startsWith("upgradeButton_") && node.visible)
                    texts.push(node.text);
                for (let i = 0; i < node.children.length; ++i)
                    walk(node.children[i]);
            };
            walk(root.Window.contentItem);
            return texts;
        }

        function press(text) {
            const button = findNamed("upgradeButton_" + text);
            verify(button, text);
            mouseClick(button);
        }

        // Opens the dialog for `fields` and gives whether it showed.
        function offer(fields) {
            Upgrades.showUpgradeDialog(root, record(fields));
            wait(50);
            return shown();
        }

        // "取消" of a download goes back to the offer first.
        function closeAll() {
            for (let i = 0; i < 4 && shown(); ++i) {
                const closing = buttons().find(text => text === "取消" || text === "忽略此版本");
                if (!closing)
                    break;
                press(closing);
                wait(100);
            }
            tryVerify(() => !shown());
        }

        function cleanup() {
            closeAll();
        }

        function test_needs_a_link_data() {
            return [{
                    "tag": "no link",
                    "url": null,
                    "shown": false
                }, {
                    "tag": "empty link",
                    "url": "",
                    "shown": false
                }, {
                    "tag": "with a link",
                    "url": "https://mirelo.example/download",
                    "shown": true
                }];
        }

        function test_needs_a_link(data) {
            testUpgrade.usePlatform("Linux");
            const upgrade = record({
                    "version": "1.1." + data.tag.length,
                    "url": data.url
                });
            if (data.url === null)
                delete upgrade.url;
            Upgrades.showUpgradeDialog(root, upgrade);
            wait(50);
            compare(shown(), data.shown);
        }

        function test_close_keys_data() {
            const rows = [];
            for (const forced of [true, false])
                for (const way of ["backdrop", "escape"])
                    rows.push({
                            "tag": (forced ? "forced, " : "normal, ") + way,
                            "forced": forced,
                            "way": way
                        });
            return rows;
        }

        // A forced offer stays whatever is tapped or pressed outside its buttons. (The back key
        // of phones closes under the same policy as Escape.)
        function test_close_keys(data) {
            testUpgrade.usePlatform("Linux");
            const version = "2.1." + data.tag.length + (data.forced ? 1 : 0);
            verify(offer({
                        "version": version,
                        "force": data.forced ? 1 : 0
                    }));
            compare(title(), "发现新版本(" + version + ")");
            compare(findNamed("upgradeDescription").text, "1. 更快");
            compare(buttons(), data.forced ? ["忽略此版本", "立即升级"] : ["取消", "立即升级"]);
            if (data.way === "backdrop")
                mouseClick(root, 4, 4);
            else
                keyClick(Qt.Key_Escape);
            wait(100);
            compare(shown(), data.forced);
        }

        function test_ignored_or_cancelled_data() {
            return [{
                    "tag": "forced, ignored",
                    "force": 1,
                    "button": "忽略此版本",
                    "again": false
                }, {
                    "tag": "normal, cancelled",
                    "force": 0,
                    "button": "取消",
                    "again": true
                }];
        }

        // An ignored version is not offered again; a cancelled one is, at the next start.
        function test_ignored_or_cancelled(data) {
            testUpgrade.usePlatform("Linux");
            const version = "3.0." + data.force;
            verify(offer({
                        "version": version,
                        "force": data.force,
                        "content": ""
                    }));
            compare(findNamed("upgradeDescription").text, "有新的版本");
            press(data.button);
            tryVerify(() => !shown());
            compare(RemoteConfigBLoC.offersUpgrade(record({
                            "version": version
                        })), data.again);
            compare(offer({
                        "version": version
                    }), data.again);
            compare(testUpgrade.logged("当前版本(" + version + ")已经被忽略更新"), !data.again);
        }

        function test_start_upgrade_data() {
            return [{
                    "tag": "web page on the desktop",
                    "platform": "Linux",
                    "kind": 1,
                    "browser": true
                }, {
                    "tag": "no link kind is a web page",
                    "platform": "Linux",
                    "kind": undefined,
                    "browser": true
                }, {
                    "tag": "package link on the desktop",
                    "platform": "Linux",
                    "kind": 0,
                    "store": true
                }, {
                    "tag": "package link on iOS",
                    "platform": "IOS",
                    "kind": 0,
                    "store": true
                }, {
                    "tag": "web page on Android",
                    "platform": "Android",
                    "kind": 1,
                    "browser": true
                }];
        }

        // Only a package link on Android downloads; the offer stays open otherwise.
        function test_start_upgrade(data) {
            testUpgrade.usePlatform(data.platform);
            const upgrade = record({
                    "version": "4.0.0",
                    "url": "https://store.example/mirelo",
                    "url_type": data.kind
                });
            if (data.kind === undefined)
                delete upgrade.url_type;
            Upgrades.showUpgradeDialog(root, upgrade);
            tryVerify(shown);
            press("立即升级");
            wait(50);
            compare(testUpgrade.openedLinks, data.browser ? ["https://store.example/mirelo"] : []);
            compare(testUpgrade.storeEntries(), data.store ? ["https://store.example/mirelo"] : []);
            compare(testUpgrade.startedFiles(), []);
            compare(title(), "发现新版本(4.0.0)");
        }

        function downloadOffer(version) {
            verify(offer({
                        "version": version,
                        "url_type": 0,
                        "url": "https://dl.example/mirelo.apk"
                    }));
            press("立即升级");
            tryVerify(() => buttons().length > 0);
        }

        // Pausing and resuming keeps the same download and its progress.
        function test_pause_and_resume() {
            testUpgrade.usePlatform("Android");
            downloadOffer("5.0.0");
            compare(title(), "正在下载 ");
            compare(buttons(), ["取消", "暂停下载"]);
            testUpgrade.advance();
            tryCompare(findNamed("upgradeTitle"), "text", "正在下载 (25.00/100)");
            press("暂停下载");
            tryVerify(() => findNamed("upgradeButton_继续下载") !== null);
            compare(buttons(), ["继续下载"]);
            testUpgrade.advance(); // nothing moves while paused
            compare(title(), "正在下载 (25.00/100)");
            press("继续下载");
            tryVerify(() => buttons().includes("暂停下载"));
            testUpgrade.advance();
            compare(title(), "正在下载 (50.00/100)");
            compare(testUpgrade.startedFiles().length, 1);
            verify(testUpgrade.startedFiles()[0].endsWith("-5.0.0-5.0.0.apk"));
            press("取消");
            tryVerify(() => findNamed("upgradeProgress") === null);
            compare(title(), "发现新版本(5.0.0)");
            compare(testUpgrade.downloadCount(), 0);
        }

        // A failed download starts over; a finished one installs.
        function test_failure_then_install() {
            testUpgrade.usePlatform("Android", 50);
            downloadOffer("6.0.0");
            testUpgrade.advance();
            testUpgrade.advance();
            tryCompare(findNamed("upgradeTitle"), "text", "下载失败");
            compare(buttons(), ["重新下载"]);
            press("重新下载");
            tryCompare(findNamed("upgradeTitle"), "text", "正在下载 ");
            compare(testUpgrade.startedFiles().length, 2);
            compare(testUpgrade.startedFiles()[1], testUpgrade.startedFiles()[0]);
            for (let i = 0; i < 4; ++i)
                testUpgrade.advance();
            tryCompare(findNamed("upgradeTitle"), "text", "正在下载 (100.00/100)");
            compare(buttons(), ["取消", "安装APP"]);
            press("安装APP");
            compare(testUpgrade.installedFiles(), [testUpgrade.startedFiles()[1]]);
        }

        // The version comes from the service: the package's file name stays a plain name.
        function test_file_name_from_an_odd_version() {
            testUpgrade.usePlatform("Android");
            downloadOffer("../../7.0");
            const file = testUpgrade.startedFiles()[0];
            verify(!file.includes("/"), file);
            verify(file.endsWith(".apk"), file);
        }

        name: "UpgradeDialog"
        when: windowShown
    }
}
