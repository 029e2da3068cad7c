import QtQuick
import QtTest
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The chat's dialogs in the desktop and phone forms: they fit the window, their buttons lie in
// the window and the dialog and answer a click at their centre; the code editor scrolls its
// text, not its buttons; the session settings' fields can be reached and read.
Item {
    id: root

    height: 800
    width: 1280

    // The composer's code button: small, at the bottom of the window.
    Item {
        id: opener

        height: 32
        width: 32
        x: root.width - 48
        y: root.height - 48
    }

    TestCase {
        id: test

        readonly property var session: ({
                "title": "周报",
                "systemPrompt": {
                    "content": "你是一位编辑",
                    "avatar": ""
                }
            })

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
            if (kind === "code editor")
                promise = CodeDialogs.showCodeEditorDialog(opener, {
                        "code": "print(1)",
                        "language": 4
                    });
            else if (kind === "code previewer")
                promise = CodeDialogs.showCodePreviewerDialog(opener, {
                        "code": "class A {}",
                        "language": 2
                    });
            else
                promise = SessionSettings.show(opener, session);
            promise.then(value => {
                    state.result = value;
                    state.settled = true;
                });
            tryVerify(() => RootNavigator.openDialogs.length === 1 && RootNavigator.openDialogs[0].opened);
            return state;
        }

        function named(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function rectIn(item) {
            return item.mapToItem(root.Window.window.contentItem, 0, 0, item.width, item.height);
        }

        function inside(inner, outer) {
            return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5 && inner.y + inner.height <= outer.y + outer.height + 0.5;
        }

        function clickCentre(item) {
            const place = rectIn(item);
            mouseClick(root.Window.window.contentItem, place.x + place.width / 2, place.y + place.height / 2);
        }

        function luminance(c) {
            const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
            return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
        }

        function cleanup() {
            while (RootNavigator.openDialogs.length > 0)
                RootNavigator.openDialogs[0].close();
            tryVerify(() => RootNavigator.openDialogs.length === 0);
        }

        function test_buttons_inside_and_clickable_data() {
            const forms = [["desktop", 1280, 800], ["phone", 400, 800]];
            const buttons = [["code editor", "confirmButton", "code"], ["code editor", "cancelButton", undefined], ["code previewer", "confirmButton", "code"], ["session settings", "settingsConfirm", "list"], ["session settings", "settingsCancel", undefined]];
            const rows = [];
            for (const form of forms)
                for (const button of buttons)
                    rows.push({
                            "tag": form[0] + ", " + button[0] + ", " + button[1],
                            "width": form[1],
                            "height": form[2],
                            "kind": button[0],
                            "button": button[1],
                            "expected": button[2]
                        });
            return rows;
        }

        function test_buttons_inside_and_clickable(data) {
            resize(data.width, data.height);
            const state = open(data.kind);
            const dialog = RootNavigator.openDialogs[0];
            const window = root.Window.window;
            const windowRect = Qt.rect(0, 0, window.width, window.height);
            const frame = Qt.rect(dialog.x, dialog.y, dialog.width, dialog.height);
            verify(inside(frame, windowRect), "dialog " + frame + " outside the window");
            const button = named(data.button);
            const place = rectIn(button);
            verify(inside(place, windowRect), "button " + place + " outside the window");
            verify(inside(place, frame), "button " + place + " outside the dialog " + frame);
            clickCentre(button);
            tryVerify(() => state.settled);
            if (data.expected === "code")
                verify(state.result && state.result.code.length > 0, "no code block: " + JSON.stringify(state.result));
            else if (data.expected === "list")
                compare(state.result, ["周报", "你是一位编辑", "assets/images/ph_avatar.png"]);
            else
                compare(state.result, undefined);
        }

        // Eighty lines of code scroll inside the code area; its buttons stay where they were.
        function test_code_editor_scrolls_its_text() {
            resize(1280, 800);
            open("code editor");
            const field = named("codeField");
            const confirm = named("confirmButton");
            const before = rectIn(confirm);
            field.text = "";
            field.forceActiveFocus();
            for (let line = 0; line < 80; ++line) {
                keyClick(Qt.Key_X);
                keyClick(Qt.Key_Return);
            }
            const flickable = field.parent.parent;
            verify(flickable.contentY > 0, "the text did not scroll to the cursor");
            compare(rectIn(confirm), before);
            verify(inside(rectIn(confirm), Qt.rect(0, 0, 1280, 800)));
            const cursor = field.mapToItem(root.Window.window.contentItem, field.cursorRectangle);
            verify(cursor.y + cursor.height <= before.y, "the line being typed lies under the buttons");
        }

        function test_session_settings_fields_data() {
            return [{
                    "tag": "desktop",
                    "width": 1280,
                    "height": 800
                }, {
                    "tag": "phone",
                    "width": 400,
                    "height": 800
                }];
        }

        // The role field can be seen and clicked (a click there used to type into the title),
        // neither field is a bright box in the dark theme, and the role field grows to eight
        // lines, then scrolls.
        function test_session_settings_fields(data) {
            resize(data.width, data.height);
            Theme.dark = true;
            open("session settings");
            const title = named("titleField");
            const role = named("roleField");
            const dialog = RootNavigator.openDialogs[0];
            const frame = Qt.rect(dialog.x, dialog.y, dialog.width, dialog.height);
            verify(role.height >= role.lineHeight, "role field only " + role.height + " px high");
            verify(inside(rectIn(role), frame), "role field outside the dialog");
            verify(luminance(title.background.color) < 0.2, "title field is " + title.background.color);
            verify(luminance(role.background.color) < 0.2, "role field is " + role.background.color);
            clickCentre(role);
            tryVerify(() => role.area.activeFocus);
            verify(!title.activeFocus);
            keyClick(Qt.Key_End, Qt.ControlModifier);
            keyClick(Qt.Key_A);
            compare(role.text, "你是一位编辑a");
            compare(title.text, "周报");
            const eightLines = 8 * role.lineHeight + role.area.topPadding + role.area.bottomPadding;
            role.text = "1\n2\n3\n4\n5\n6\n7\n8\n9";
            tryVerify(() => Math.abs(role.height - eightLines) < 1, 1000, "role field " + role.height + " px, not eight lines");
            verify(role.contentHeight > role.height, "nine lines do not scroll");
        }

        // The avatar's pencil opens a file dialog and cancelling it keeps the settings open.
        function test_avatar_pencil_opens_a_file_dialog() {
            resize(1280, 800);
            const state = open("session settings");
            clickCentre(named("editAvatar"));
            tryVerify(() => Pickers.openDialog !== null && Pickers.openDialog.visible, 5000);
            Pickers.openDialog.reject();
            tryVerify(() => Pickers.openDialog === null);
            verify(!state.settled);
            compare(RootNavigator.openDialogs.length, 1);
        }

        name: "CoreDialogs"
        when: windowShown
    }
}
