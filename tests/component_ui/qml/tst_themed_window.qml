import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.Constant
import Mirelo.UI

// The controls that draw themselves from the palette (menus, tool tips, drop-downs, text fields)
// take the theme inside the program's window: dark surfaces in the dark theme, and in both
// themes text that reads on its background.
Item {
    id: root

    height: 200
    width: 200

    Component {
        id: windowComponent

        ThemedWindow {
            property alias menu: menu
            property alias entry: entry
            property alias tip: tip
            property alias combo: combo
            property alias field: field
            property alias area: area

            height: 600
            visible: true
            width: 600

            Menu {
                id: menu

                MenuItem {
                    id: entry

                    text: "删除"
                }
            }

            ToolTip {
                id: tip

                text: "代码"
            }

            ComboBox {
                id: combo

                model: ["Dart", "Java"]
            }

            TextField {
                id: field

                text: "标题"
                y: 100
            }

            TextArea {
                id: area

                text: "角色"
                y: 200
            }
        }
    }

    TestCase {
        id: test

        property var window: null

        function luminance(c) {
            const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
            return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
        }

        function contrast(a, b) {
            const la = luminance(a), lb = luminance(b);
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
        }

        // [background, text] of each control, once it is on show.
        function colours(control) {
            const w = window;
            if (control === "menu") {
                w.menu.open();
                tryVerify(() => w.menu.opened);
                return [w.menu.background.color, w.entry.contentItem.color];
            }
            if (control === "tool tip") {
                w.tip.open();
                tryVerify(() => w.tip.opened);
                return [w.tip.background.color, w.tip.contentItem.color];
            }
            if (control === "drop-down list") {
                w.combo.popup.open();
                tryVerify(() => w.combo.popup.opened);
                const row = w.combo.popup.contentItem.itemAtIndex(1);
                return [w.combo.popup.background.color, row.contentItem.color];
            }
            if (control === "drop-down")
                return [w.combo.background.color, w.combo.contentItem.color];
            if (control === "text field")
                return [w.field.background.color, w.field.color];
            return [w.palette.window, w.area.color]; // a bare text area lies on the surface
        }

        function init() {
            window = windowComponent.createObject(root);
            waitForRendering(window.contentItem);
        }

        function cleanup() {
            window.destroy();
            window = null;
            Theme.dark = true;
        }

        function test_controls_take_the_theme_data() {
            const rows = [];
            for (const dark of [true, false])
                for (const control of ["menu", "tool tip", "drop-down", "drop-down list", "text field", "text area"])
                    rows.push({
                            "tag": (dark ? "dark, " : "light, ") + control,
                            "dark": dark,
                            "control": control
                        });
            return rows;
        }

        function test_controls_take_the_theme(data) {
            Theme.dark = data.dark;
            const pair = colours(data.control);
            const background = pair[0];
            const text = pair[1];
            if (data.dark)
                verify(luminance(background) < 0.2, "light background " + background + " in the dark theme");
            verify(contrast(background, text) >= 4.5, "text " + text + " on " + background + " is hard to read");
        }

        name: "ThemedWindow"
        when: windowShown
    }
}
