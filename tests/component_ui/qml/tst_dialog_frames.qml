import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Mirelo.UI

// Every kit dialog, opened from a small item in a corner (as a row's delete button opens it),
// in the desktop and phone forms and the smallest window: the dialog stays in the window, keeps
// a usable width, and each of its buttons lies inside the window and the dialog and answers a
// click at its centre.
Item {
    id: root

    height: 800
    width: 1280

    // What opens the dialogs: small, and far from the middle of the window.
    Item {
        id: opener

        height: 20
        width: 20
        x: 4
        y: 4
    }

    Component {
        id: tickBox

        CheckBox {
            text: "同时删除聊天记录"
        }
    }

    // A frame whose content wants more room than any window has: a tall scrolling text and,
    // below it, the button that must stay in view.
    Component {
        id: tallForm

        DialogForm {
            id: form

            padding: 16

            contentItem: ColumnLayout {
                Flickable {
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    Layout.minimumHeight: 40
                    clip: true
                    contentHeight: 2000
                    implicitHeight: 2000
                    implicitWidth: 900
                }

                PillButton {
                    Layout.alignment: Qt.AlignRight
                    objectName: "formDone"
                    text: "完成"

                    onClicked: form.finish("done")
                }
            }
        }
    }

    TestCase {
        id: test

        function resize(width, height) {
            const window = root.Window.window;
            window.width = width;
            window.height = height;
            root.width = width;
            root.height = height;
            tryVerify(() => window.contentItem.width === width && window.contentItem.height === height);
        }

        function open(kind) {
            const state = {
                "settled": false,
                "result": "unset"
            };
            let promise;
            if (kind === "confirm")
                promise = Dialogs.showConfirmDialog(opener, "是否删除此消息, 删除后无法恢复");
            else if (kind === "long confirm")
                promise = Dialogs.showConfirmDialog(opener, "注销账号后, 您的所有数据都将被永久删除, 且无法恢复。".repeat(6), {
                        "title": "注销账号",
                        "confirmText": "确认注销",
                        "extraInfo": tickBox
                    });
            else
                promise = Dialogs.open(tallForm, opener, {});
            promise.then(value => {
                    state.result = value;
                    state.settled = true;
                });
            return state;
        }

        function named(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function inside(inner, outer) {
            return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5 && inner.y + inner.height <= outer.y + outer.height + 0.5;
        }

        // The bubbles keep to the frame's sides, clear of the fields in its middle, and float
        // within the frame wherever their drift takes them.
        function test_bubbles_keep_clear_of_the_fields_data() {
            return [{
                    "tag": "feedback dialog",
                    "width": 560,
                    "height": 480
                }, {
                    "tag": "narrow window",
                    "width": 320,
                    "height": 360
                }];
        }

        function test_bubbles_keep_clear_of_the_fields(data) {
            const bubbles = createTemporaryQmlObject('import Mirelo.UI; FloatingBubbles {}', root);
            bubbles.width = data.width;
            bubbles.height = data.height;
            let seen = 0;
            for (let i = 0; i < bubbles.children.length; ++i) {
                const bubble = bubbles.children[i];
                if (bubble.objectName !== "bubble")
                    continue;
                ++seen;
                verify(bubble.homeX >= 0 && bubble.homeX + bubble.width <= data.width, "cut off at a side");
                verify(bubble.homeY - bubbles.driftHeight >= 0 && bubble.homeY + bubble.height <= data.height, "cut off at the top or bottom");
                const middle = [data.width * 0.3, data.width * 0.7];
                verify(bubble.homeX + bubble.width <= middle[0] || bubble.homeX >= middle[1], "over the fields");
            }
            compare(seen, 6);
        }

        function test_buttons_inside_and_clickable_data() {
            const forms = [["desktop", 1280, 800], ["phone", 400, 800], ["smallest window", 360, 480]];
            const dialogs = [["confirm", "confirmOk", true, 280], ["confirm", "confirmCancel", false, 280], ["long confirm", "confirmOk", true, 280], ["long confirm", "confirmCancel", false, 280], ["tall form", "formDone", "done", 0]];
            const rows = [];
            for (const form of forms)
                for (const dialog of dialogs)
                    rows.push({
                            "tag": form[0] + ", " + dialog[0] + ", " + dialog[1],
                            "width": form[1],
                            "height": form[2],
                            "kind": dialog[0],
                            "button": dialog[1],
                            "expected": dialog[2],
                            "minimumWidth": dialog[3]
                        });
            return rows;
        }

        function test_buttons_inside_and_clickable(data) {
            resize(data.width, data.height);
            const state = open(data.kind);
            const window = root.Window.window;
            let button = null;
            tryVerify(() => (button = named(data.button)) !== null && button.visible);
            const dialog = RootNavigator.openDialogs[RootNavigator.openDialogs.length - 1];
            tryVerify(() => dialog.opened); // the opening zoom has ended
            const windowRect = Qt.rect(0, 0, window.width, window.height);
            const frame = Qt.rect(dialog.x, dialog.y, dialog.width, dialog.height);
            verify(inside(frame, windowRect), "dialog " + frame + " outside the window");
            verify(dialog.width >= Math.min(data.minimumWidth, window.width - 48), "dialog only " + dialog.width + " px wide");
            const place = button.mapToItem(window.contentItem, 0, 0, button.width, button.height);
            verify(button.width >= 60 && button.height >= 32, "button collapsed to " + place);
            verify(inside(place, windowRect), "button " + place + " outside the window");
            verify(inside(place, frame), "button " + place + " outside the dialog " + frame);
            mouseClick(window.contentItem, place.x + place.width / 2, place.y + place.height / 2);
            tryVerify(() => state.settled);
            compare(state.result, data.expected);
            tryVerify(() => RootNavigator.openDialogs.length === 0);
        }

        name: "DialogFrames"
        when: windowShown
    }
}
