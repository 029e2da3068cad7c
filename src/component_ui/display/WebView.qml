import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// An in-app web page showing `url`, or `html` when no address is given. An indeterminate bar
// runs across the top until the first load finishes. Where no web engine can start (a headless
// test run, or a run as the system administrator) it shows a link to open the page in the
// browser instead.
Item {
    id: root

    property url url
    property string html
    property bool loading: WebEngine.usable

    Component.onCompleted: if (url.toString() !== "")
        UiLog.d("打开网页: " + url)

    Loader {
        id: page

        anchors.fill: parent
        source: WebEngine.usable ? "WebViewPage.qml" : ""

        onLoaded: {
            item.finished.connect(() => root.loading = false);
            if (root.url.toString() !== "")
                item.url = root.url;
            else
                item.showHtml(root.html);
        }
        onStatusChanged: if (status === Loader.Error) {
            UiLog.w("网页视图不可用");
            root.loading = false;
        }
    }

    Label {
        anchors.centerIn: parent
        color: Theme.current.icon
        objectName: "webFallback"
        text: root.url.toString() !== "" ? "<a href=\"" + root.url + "\">在浏览器中打开</a>" : ""
        visible: !WebEngine.usable || page.status === Loader.Error

        onLinkActivated: link => Qt.openUrlExternally(link)
    }

    ProgressBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        indeterminate: true
        visible: root.loading
    }
}
