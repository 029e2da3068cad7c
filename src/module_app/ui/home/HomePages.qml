import QtQuick
import QtQuick.Layouts
import Mirelo.Core
import Mirelo.UI

// The home shell's page stack: each page is built when first shown and kept, with its state,
// while others are shown. `reset` drops them all so they are built afresh; the home calls it
// when it starts, which also builds the first page (once: nothing is built before it).
StackLayout {
    id: root

    // A page's content scrolled past its edge stays within it, off the bars.
    clip: true
    // QML files of the pages by position; a page the program does not have shows nothing.
    required property var pages
    // The height of a bar lying over the pages' bottom edge, handed to pages that keep their
    // controls clear of it (`bottomInset`).
    property real bottomInset: 0
    // Set by the first reset: before it no page is built (the stack gets its current index as
    // its pages arrive, which must not build the first one ahead of the start).
    property bool started: false

    // The page built at `position`, or null while it is not built.
    function pageAt(position) {
        const loader = repeater.itemAt(position);
        return loader ? loader.item : null;
    }

    // Drops every built page (the home going away keeps nothing).
    function dropAll() {
        for (let i = 0; i < repeater.count; ++i) {
            const page = repeater.itemAt(i);
            if (page.active) {
                UiLog.d(page.isLifestyle ? "生活助手 重置" : "主页 重置");
                page.active = false;
            }
        }
    }

    function reset() {
        started = true;
        dropAll();
        if (repeater.itemAt(currentIndex))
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

            onLoaded: if (item.bottomInset !== undefined)
                item.bottomInset = Qt.binding(() => root.bottomInset)
        }
    }

    onCurrentIndexChanged: if (started && repeater.itemAt(currentIndex))
        repeater.itemAt(currentIndex).active = true
}
