import QtQuick
import QtQuick.Layouts
import Mirelo.Core
import Mirelo.UI

// The home shell's page stack: each page is built when first shown and kept, with its state,
// while others are shown. `reset` drops them all so they are built afresh.
StackLayout {
    id: root

    // A page's content scrolled past its edge stays within it, off the bars.
    clip: true
    // QML files of the pages by position; a page the program does not have shows nothing.
    required property var pages
    // The height of a bar lying over the pages' bottom edge, handed to pages that keep their
    // controls clear of it (`bottomInset`).
    property real bottomInset: 0

    function reset() {
        for (let i = 0; i < repeater.count; ++i) {
            const page = repeater.itemAt(i);
            if (page.active) {
                UiLog.d(page.isLifestyle ? "生活助手 重置" : "主页 重置");
                page.active = false;
            }
        }
        repeater.itemAt(currentIndex).active = true;
    }

    Component.onCompleted: UiLog.i("首页已显示")

    Repeater {
        id: repeater

        model: root.pages

        Loader {
            required property int index
            required property string modelData
            readonly property bool isLifestyle: modelData.endsWith("LifestyleScreen.qml")

            active: false
            asynchronous: false
            source: Router.hasScreen(modelData) ? modelData : ""

            Component.onCompleted: if (index === root.currentIndex)
                active = true
            onLoaded: if (item.bottomInset !== undefined)
                item.bottomInset = Qt.binding(() => root.bottomInset)
        }
    }

    onCurrentIndexChanged: if (repeater.itemAt(currentIndex))
        repeater.itemAt(currentIndex).active = true
}
