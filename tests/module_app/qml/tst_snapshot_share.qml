import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.App
import Mirelo.Core
import Mirelo.Framework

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
        id: conversationComponent

        Rectangle {
            color: "#3050A0"
            width: 300
        }
    }

    Component {
        id: toastSpy

        SignalSpy {
            signalName: "currentChanged"
            target: Toasts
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

        // Opens a frame's stack and shares a conversation `height` px tall from the chat form.
        function share(phone, desktopChat, height) {
            testShare.actAsPhone(phone);
            const stack = createTemporaryObject(stackComponent, root);
            const conversation = createTemporaryObject(conversationComponent, root, {
                    "height": height
                });
            ChatSnapshot.share(conversation, desktopChat);
            tryVerify(() => findNamed("confirmShareButton") !== null);
            tryVerify(() => findNamed("conversationPicture").status === Image.Ready);
            return stack;
        }

        function init() {
            testShare.reset();
        }

        function cleanup() {
            testShare.actAsPhone(false);
        }

        function test_confirmHandsTheCardOn_data() {
            return [{
                    "tag": "desktop dialog, copied",
                    "phone": false
                }, {
                    "tag": "phone page, to the share sheet",
                    "phone": true
                }];
        }

        // The picture handed on is the card alone: slogan, conversation, QR code and the call to
        // scan, without the title bar above it.
        function test_confirmHandsTheCardOn(data) {
            const stack = share(data.phone, !data.phone, 200);
            const card = findNamed("shareCard");
            waitForRendering(card);
            const cardSize = Qt.size(Math.ceil(card.width), Math.ceil(card.height));
            verify(findNamed("landingQrCode") !== null);
            const button = findNamed("confirmShareButton");
            compare(button.text, data.phone ? "确认" : "复制");
            // The button stands inside the bar, clear of its edge.
            const bar = button.parent.parent;
            verify(button.mapToItem(bar, button.width, 0).x <= bar.width - 8, "the button touches the edge");
            findNamed("confirmShareButton").clicked();
            if (data.phone) {
                tryCompare(testShare, "sharedCount", 1);
                compare(testShare.lastSharedSize(), cardSize);
                tryCompare(stack, "depth", 1);
            } else {
                tryVerify(() => testShare.clipboardImageSize().width > 0);
                compare(testShare.clipboardImageSize(), cardSize);
                compare(testShare.sharedCount, 0);
                tryVerify(() => findNamed("confirmShareButton") === null);
            }
            verify(cardSize.height > 200 + 64);
        }

        function test_closingWithoutConfirmHandsNothingOn_data() {
            return [{
                    "tag": "desktop dialog dismissed",
                    "phone": false,
                    "toast": ""
                }, {
                    "tag": "phone page left by back",
                    "phone": true,
                    "toast": "分享未成功"
                }];
        }

        function test_closingWithoutConfirmHandsNothingOn(data) {
            const stack = share(data.phone, !data.phone, 200);
            if (data.phone) {
                stack.popRoute(undefined);
                tryVerify(() => Toasts.visible && Toasts.text === data.toast);
            } else {
                // A press outside the dialog dismisses it.
                mouseClick(root, 5, 5);
                tryVerify(() => findNamed("confirmShareButton") === null);
                wait(50);
                verify(Toasts.text !== "已复制" || !Toasts.visible);
            }
            compare(testShare.sharedCount, 0);
            compare(testShare.clipboardImageSize(), Qt.size(-1, -1));
        }

        function test_tallConversationScrolls() {
            share(false, true, 3000);
            const page = findNamed("sharePage");
            tryVerify(() => page.contentHeight > page.height);
            verify(page.height < root.height);
            findNamed("confirmShareButton").clicked();
            // The whole card is captured, not only the part in view.
            tryVerify(() => testShare.clipboardImageSize().height > 3000);
        }

        function test_nothingToCaptureSaysSo() {
            const empty = createTemporaryObject(conversationComponent, root, {
                    "height": 0
                });
            ChatSnapshot.share(empty, true);
            tryVerify(() => Toasts.visible && Toasts.text === "截图失败, 请尝试使用系统截图分享哦");
            verify(findNamed("confirmShareButton") === null);
        }

        // A picture that never loads stops the step being busy and says so; confirming tries
        // again and says so again, and the step stays open.
        function test_pictureThatNeverLoadsSaysSo() {
            testShare.actAsPhone(false);
            createTemporaryObject(stackComponent, root);
            const notAPicture = new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8]).buffer;
            const spy = createTemporaryObject(toastSpy, root);
            ChatSnapshot.launch({
                    "payload": notAPicture
                });
            tryVerify(() => findNamed("confirmShareButton") !== null);
            tryCompare(spy, "count", 1);
            compare(Toasts.text, "截图未成功, 请使用系统截图后再分享哦");
            verify(findNamed("pagesInProgress") === null, "still busy");
            findNamed("confirmShareButton").clicked();
            tryCompare(spy, "count", 2);
            verify(findNamed("confirmShareButton") !== null);
            verify(findNamed("pagesInProgress") === null, "busy again");
            compare(testShare.clipboardImageSize(), Qt.size(-1, -1));
        }

        name: "SnapshotShare"
        when: windowShown
    }
}
