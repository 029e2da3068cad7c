import QtQuick
import QtTest
import Mirelo.Framework
import Mirelo.UI

// Toasts read well whatever lies under them (a white page, a black one, an open dialog): large
// enough text with enough contrast, drawn over the dialogs rather than under their backdrop.
Item {
    id: root

    height: 800
    width: 1280

    Component {
        id: hostComponent

        ToastHost {
        }
    }

    Rectangle {
        id: page

        anchors.fill: parent
    }

    TestCase {
        id: test

        property var host: null

        function luminance(c) {
            const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
            return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
        }

        function contrast(a, b) {
            const la = luminance(a), lb = luminance(b);
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
        }

        function over(top, bottom) {
            const a = top.a;
            return Qt.rgba(top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1);
        }

        function init() {
            // Beside the overlay, as the window holds it.
            host = hostComponent.createObject(root.Window.window.contentItem);
        }

        function cleanup() {
            host.destroy();
            tryVerify(() => RootNavigator.openDialogs.length === 0);
        }

        function test_readable_data() {
            const rows = [];
            for (const red of [false, true])
                for (const under of ["white", "black", "#7F7FFF"])
                    rows.push({
                            "tag": (red ? "red toast over " : "toast over ") + under,
                            "red": red,
                            "under": under
                        });
            return rows;
        }

        function test_readable(data) {
            page.color = data.under;
            Toasts.show("网络连接失败, 请检查网络设置", data.red);
            const label = findChild(host, "toastText");
            tryVerify(() => host.opacity === 1);
            verify(label.font.pixelSize >= 16, "toast text only " + label.font.pixelSize + " px");
            const background = over(host.color, page.color);
            verify(contrast(background, label.color) >= 4.5, "toast text " + label.color + " on " + background);
            verify(contrast(background, page.color) >= 1.5 || host.border.width > 0, "toast does not stand out from the page");
        }

        function test_shows_over_an_open_dialog() {
            page.color = "white";
            Dialogs.showConfirmDialog(root, "是否删除会话?");
            tryVerify(() => RootNavigator.openDialogs.length === 1 && RootNavigator.openDialogs[0].opened);
            Toasts.show("请先输入代码哦", false);
            tryVerify(() => host.opacity === 1);
            wait(50);
            const window = root.Window.window;
            const image = grabImage(window.contentItem);
            // A point of the toast's box beside its text, clear of the dialog's own colours.
            const point = host.mapToItem(window.contentItem, 6, host.height / 2);
            const seen = image.pixel(Math.round(point.x), Math.round(point.y));
            fuzzyCompare(seen.r, host.color.r, 0.03);
            fuzzyCompare(seen.g, host.color.g, 0.03);
            fuzzyCompare(seen.b, host.color.b, 0.03);
            keyClick(Qt.Key_Escape);
        }

        name: "ToastHost"
        when: windowShown
    }
}
