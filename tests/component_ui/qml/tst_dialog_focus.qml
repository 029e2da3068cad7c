import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.UI

// A dialog holds the keyboard while it is open and gives it back when it closes.
Item {
    id: root

    height: 640
    width: 480

    TextField {
        id: field

        objectName: "fieldBefore"
    }

    TestCase {
        function button(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function focusedName() {
            const item = root.Window.activeFocusItem;
            return item ? item.objectName : "";
        }

        function openDialog() {
            const state = {
                "settled": false
            };
            Dialogs.showConfirmDialog(root, "删除这个会话?").then(() => state.settled = true);
            tryVerify(() => button("confirmOk") && button("confirmOk").visible);
            return state;
        }

        function test_focus_data() {
            return [{
                    "tag": "Esc",
                    "close": () => keyClick(Qt.Key_Escape)
                }, {
                    "tag": "cancel by Space",
                    "close": () => keyClick(Qt.Key_Space)
                }, {
                    "tag": "confirm by Tab and Space",
                    "close": () => {
                        keyClick(Qt.Key_Tab);
                        keyClick(Qt.Key_Space);
                    }
                }];
        }

        function test_focus(data) {
            field.forceActiveFocus();
            compare(focusedName(), "fieldBefore");
            const state = openDialog();
            // The first control inside takes the keyboard, and Tab goes round inside.
            tryVerify(() => focusedName() === "confirmCancel", 2000, focusedName());
            keyClick(Qt.Key_Tab);
            compare(focusedName(), "confirmOk");
            keyClick(Qt.Key_Tab);
            compare(focusedName(), "confirmCancel");
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier);
            compare(focusedName(), "confirmOk");
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier);
            data.close();
            tryVerify(() => state.settled);
            compare(focusedName(), "fieldBefore");
        }

        name: "DialogFocus"
        when: windowShown
    }
}
