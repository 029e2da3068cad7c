import QtQuick
import QtTest
import Mirelo.Core
import Mirelo.Framework

Item {
    id: root

    height: 800
    width: 1000

    RouteTestCase {
        // Opens the page for a newly registered user, as a login does: in place of the login page,
        // or inside the login dialog on the desktop. Gives the stack.
        function openAfterRegistration(phone) {
            testSharing.logInAs(testSharing.freshNumber());
            const stack = makeStack(phone);
            stack.pushRoute("/user/login", {});
            if (phone)
                Navigator.replaceNear(null, "/user/invite_code");
            else
                Navigator.replaceNear(waitForNamed("LoginDest"), "/user/invite_code");
            waitForNamed(phone ? "InviteCodeScreen" : "InviteCodeDest");
            tryCompare(stack, "busy", false);
            return stack;
        }

        function atHome(stack) {
            return stack.depth === 1 && stack.dialogs.length === 0;
        }

        function init() {
            testSharing.setClipboardText("");
        }

        // The clipboard may fill the cells with exactly one code; nothing is sent until "确认".
        function test_clipboardFillWaitsForConfirmation_data() {
            return [{
                    "tag": "a friend's code",
                    "clipboard": "friend",
                    "filled": true
                }, {
                    "tag": "a friend's code in small letters with a line end",
                    "clipboard": "friend, small",
                    "filled": true
                }, {
                    "tag": "five characters",
                    "clipboard": "AB23C",
                    "filled": false
                }, {
                    "tag": "seven characters",
                    "clipboard": "AB23CDE",
                    "filled": false
                }, {
                    "tag": "a sentence",
                    "clipboard": "验证码AB2",
                    "filled": false
                }];
        }

        function test_clipboardFillWaitsForConfirmation(data) {
            const friend = testSharing.freshNumber();
            const code = testSharing.inviteCodeOf(friend);
            let clipboard = data.clipboard;
            if (clipboard === "friend")
                clipboard = code;
            else if (clipboard === "friend, small")
                clipboard = code.toLowerCase() + "\n";
            testSharing.setClipboardText(clipboard);
            const stack = openAfterRegistration(true);
            const cells = waitForNamed("inviteCode");
            if (!data.filled) {
                wait(200);
                compare(cells.text, "");
                compare(findNamed("confirmInviteCode"), null);
                return;
            }
            tryCompare(cells, "text", code);
            wait(300);
            compare(stack.depth, 2);
            compare(testSharing.invitedCount(friend), 0);
            mouseClick(waitForNamed("confirmInviteCode"));
            tryVerify(() => atHome(stack));
            compare(testSharing.invitedCount(friend), 1);
        }

        // Back in the foreground the page takes a code copied meanwhile, and still waits.
        function test_foregroundFill() {
            const friend = testSharing.freshNumber();
            const code = testSharing.inviteCodeOf(friend);
            const stack = openAfterRegistration(true);
            const cells = waitForNamed("inviteCode");
            testSharing.setClipboardText(code);
            testSharing.comeToForeground();
            tryCompare(cells, "text", code);
            wait(300);
            compare(stack.depth, 2);
            compare(testSharing.invitedCount(friend), 0);
        }

        // A code the user completes goes at once: taken, the page leads home; refused, it stays
        // with the service's message.
        function test_typedCode_data() {
            return [{
                    "tag": "a friend's code, phone",
                    "phone": true,
                    "known": true
                }, {
                    "tag": "a friend's code, desktop",
                    "phone": false,
                    "known": true
                }, {
                    "tag": "a code nobody has",
                    "phone": true,
                    "known": false
                }];
        }

        function test_typedCode(data) {
            const friend = testSharing.freshNumber();
            const code = data.known ? testSharing.inviteCodeOf(friend) : "ZZZZZ2";
            const stack = openAfterRegistration(data.phone);
            mouseClick(waitForNamed("inviteCode"));
            for (const c of code.toLowerCase())
                keyClick(c);
            if (data.known) {
                tryVerify(() => atHome(stack));
                compare(testSharing.invitedCount(friend), 1);
            } else {
                tryVerify(() => Toasts.visible && Toasts.text === "邀请码不存在");
                verify(findNamed("InviteCodeScreen") !== null);
                compare(stack.depth, 2);
            }
        }

        // Going back is refused in both forms; "跳过" leads home, closing the login dialog.
        function test_backBlockedAndSkip_data() {
            return [{
                    "tag": "phone",
                    "phone": true
                }, {
                    "tag": "desktop",
                    "phone": false
                }];
        }

        function test_backBlockedAndSkip(data) {
            const stack = openAfterRegistration(data.phone);
            const page = data.phone ? "InviteCodeScreen" : "InviteCodeDest";
            stack.popTop();
            keyClick(Qt.Key_Escape);
            wait(300);
            verify(findNamed(page) !== null);
            compare(stack.depth, 2 - (data.phone ? 0 : 1));
            compare(stack.dialogs.length, data.phone ? 0 : 1);
            mouseClick(waitForNamed("skipInviteCode"));
            tryVerify(() => atHome(stack));
        }

        host: root
        name: "InviteCode"
    }
}
