import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// An in-app web page showing `url`, or `html` when no address is given. An indeterminate bar
// runs across the top until the first load finishes. Where no web engine can start (a headless
// test run, or a run as the system administrator) it shows a link to open the page in the
// browser instead, and a web address given is read and shown here as a plain document (the
// program's own pages, an agreement or a policy, are such documents).
Item {
    id: root

    property url url
    property string html
    property bool loading: WebEngine.usable

    // Without a web engine: reads the page at `url` for the document view.
    function readWithoutEngine() {
        const address = url.toString();
        if (WebEngine.usable || !/^https?:\/\//.test(address))
            return;
        const request = new XMLHttpRequest();
        request.onreadystatechange = () => {
            if (request.readyState !== XMLHttpRequest.DONE)
                return;
            if (request.status === 200)
                documentText.text = request.responseText;
            else
                UiLog.w("网页读取失败: " + request.status);
        };
        request.open("GET", address);
        request.send();
    }

    Component.onCompleted: {
        if (url.toString() !== "")
            UiLog.d("打开网页: " + url);
        readWithoutEngine();
    }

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

    Flickable {
        clip: true
        contentHeight: documentText.implicitHeight + 32
        contentWidth: width
        height: root.height - (fallback.visible ? fallback.height + 16 : 0)
        objectName: "webDocument"
        visible: documentText.text !== ""
        width: root.width

        ScrollBar.vertical: ScrollBar {
        }

        Text {
            id: documentText

            color: Theme.current.text
            linkColor: Theme.current.primary
            objectName: "webDocumentText"
            textFormat: Text.RichText
            width: parent.width - 32
            wrapMode: Text.Wrap
            x: 16
            y: 16

            onLinkActivated: link => Qt.openUrlExternally(link)
        }
    }

    Label {
        id: fallback

        // Below the document once there is one, otherwise in the middle.
        x: (root.width - width) / 2
        y: documentText.text !== "" ? root.height - height - 8 : (root.height - height) / 2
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
