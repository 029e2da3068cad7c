import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.UI

Item {
    id: root

    height: 640
    width: 480

    // Popups are not items: a question asked from a drawer or a menu opens over their window.
    Drawer {
        id: drawer

        height: root.height
        width: 200
    }

    Menu {
        id: menu

        MenuItem {
            text: "退出登录"
        }
    }

    // A long choice under the question, as the drawer's log-out asks whether to delete the chats.
    Component {
        id: longChoice

        CheckBox {
            objectName: "longChoice"
            text: "是否删除聊天记录, 删除后无法恢复。是否删除聊天记录, 删除后无法恢复。是否删除聊天记录"

            contentItem: Label {
                leftPadding: parent.indicator.width + parent.spacing
                text: parent.text
                wrapMode: Text.Wrap
            }
        }
    }

    TestCase {
        // A part of the dialog on show; dialogs live in the window's overlay.
        function button(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function open(context) {
            const state = {
                "settled": false,
                "result": "unset"
            };
            Dialogs.showConfirmDialog(context || root, "删除这个会话?").then(value => {
                    state.result = value;
                    state.settled = true;
                });
            return state;
        }

        function test_results_data() {
            return [{
                    "tag": "confirm gives true",
                    "action": "confirmOk",
                    "expected": true
                }, {
                    "tag": "cancel gives false",
                    "action": "confirmCancel",
                    "expected": false
                }, {
                    "tag": "tapping the backdrop gives nothing",
                    "action": "backdrop",
                    "expected": undefined
                }, {
                    "tag": "the back key gives nothing",
                    "action": "escape",
                    "expected": undefined
                }];
        }

        function test_results(data) {
            const state = open();
            let target = null;
            tryVerify(() => (target = button("confirmOk")) !== null && target.visible);
            wait(150); // the opening animation
            if (data.action === "backdrop")
                mouseClick(root, 5, 5);
            else if (data.action === "escape")
                keyClick(Qt.Key_Escape);
            else
                mouseClick(button(data.action));
            tryVerify(() => state.settled);
            compare(state.result, data.expected);
            tryVerify(() => button("confirmOk") === null);
        }

        function test_texts() {
            open();
            let content = null;
            tryVerify(() => (content = button("confirmContent")) !== null);
            compare(content.text, "删除这个会话?");
            compare(button("confirmOk").text, "好的");
            compare(button("confirmCancel").text, "取消");
            keyClick(Qt.Key_Escape);
            tryVerify(() => button("confirmOk") === null);
        }

        // The extra view keeps within the frame: its text wraps to the question's width.
        function test_extra_view_wraps_inside_the_frame() {
            Dialogs.showConfirmDialog(root, "是否退出登录?", {
                    "extraInfo": longChoice
                });
            let choice = null;
            tryVerify(() => (choice = button("longChoice")) !== null && choice.visible);
            const content = button("confirmContent");
            tryVerify(() => choice.width > 0 && choice.width <= content.width + 0.5);
            verify(choice.contentItem.lineCount > 1, "the long choice did not wrap");
            const frame = content.parent;
            const right = choice.mapToItem(frame, choice.width, 0).x;
            verify(right <= frame.width + 0.5, "the choice runs past the frame: " + right + " > " + frame.width);
            verify(choice.height >= choice.contentItem.implicitHeight - 0.5, "the wrapped lines are cut off");
            keyClick(Qt.Key_Escape);
            tryVerify(() => button("confirmOk") === null);
        }

        function test_asked_from_a_popup_data() {
            return [{
                    "tag": "a drawer",
                    "popup": drawer
                }, {
                    "tag": "a menu",
                    "popup": menu
                }];
        }

        // The question shows and answers; afterwards the back key's path closes routes again.
        function test_asked_from_a_popup(data) {
            let popped = 0;
            RootNavigator.popHandler = () => popped++;
            data.popup.open();
            tryVerify(() => data.popup.opened);
            const state = open(data.popup);
            let ok = null;
            tryVerify(() => (ok = button("confirmOk")) !== null && ok.visible);
            wait(150); // the opening animation
            mouseClick(ok);
            tryVerify(() => state.settled);
            compare(state.result, true);
            data.popup.close();
            RootNavigator.maybePop();
            compare(popped, 1);
            RootNavigator.popHandler = null;
        }

        name: "ConfirmDialog"
        when: windowShown
    }
}
