import QtQuick
import QtQuick.Controls
import Mirelo.Framework
import Mirelo.UI
import Mirelo.Core

// The snapshot share step in either form: a title bar with one confirming button over a dark
// page that scrolls the framed pages. What is shared is a captured picture (`payload`) or a whole
// chat (`chat`); either is laid out once behind the page, cut into bands no taller than a page
// may be, and each band is captured in the branded card.
Item {
    id: root

    property var payload
    property ChatBLoC chat: null
    property bool desktop: false
    readonly property alias bloc: bloc
    // The height that shows the whole first page without scrolling.
    readonly property real naturalHeight: bar.height + (pages.count > 0 ? pages.itemAt(0).height : card.height)
    // Whether every page has been captured, whether the user confirmed before that, and
    // whether the pages could not be made (the picture did not load, or a capture failed).
    property bool ready: false
    property bool confirmed: false
    property bool failed: false

    // The pages could not be made: the user is told, nothing stays busy, and confirming tries
    // again.
    function fail() {
        root.failed = true;
        root.confirmed = false;
        Toasts.show("截图未成功, 请使用系统截图后再分享哦");
    }

    // Captures the bands one after another into the bloc's pages.
    function capturePages() {
        if (!stage.item || stage.item.height <= 0) {
            fail();
            return;
        }
        root.failed = false;
        const limit = Snapshots.maxPageHeight() / Math.max(1, Screen.devicePixelRatio) - card.frameHeight;
        const bands = Snapshots.pageBands(stage.item.height, stage.item.messageBounds(), stage.item.lineBounds(), limit);
        bloc.clearPages();
        const next = index => {
            if (index >= bands.length) {
                if (bands.length === 0) {
                    fail();
                    return;
                }
                root.ready = true;
                if (root.confirmed)
                    root.confirm();
                return;
            }
            card.bandTop = bands[index].top;
            card.bandHeight = bands[index].height;
            card.pageNumber = index + 1;
            card.pageCount = bands.length;
            Snapshots.capture(card, png => {
                    if (!png) {
                        root.fail();
                        return;
                    }
                    bloc.addPage(png);
                    next(index + 1);
                });
        };
        next(0);
    }

    // Hands the pages on, once they are all there.
    function confirm() {
        root.confirmed = true;
        if (root.ready)
            Navigator.pop(bloc.pages);
        else if (root.failed)
            capturePages();
    }

    ShareSnapshotBLoC {
        id: bloc

        payload: root.payload ? root.payload : new ArrayBuffer(0)
    }

    // The card the pages are captured from, hidden behind the page.
    ShareSnapshotCard {
        id: card

        bloc: bloc
        stage: stage.item
        width: 390
    }

    Loader {
        id: stage

        sourceComponent: root.chat ? conversation : picture

        onLoaded: settle.start()
    }

    Component {
        id: conversation

        ShareConversation {
            chat: root.chat
        }
    }

    Component {
        id: picture

        SharePicture {
            source: bloc.payloadUrl

            onStatusChanged: {
                if (status === Image.Ready)
                    settle.start();
                else if (status === Image.Error)
                    root.fail();
            }
        }
    }

    // Lets the layout of the conversation settle before the first capture.
    Timer {
        id: settle

        interval: 100

        onTriggered: {
            if (stage.item && stage.item.height > 0)
                root.capturePages();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#0E0C32"
    }

    Flickable {
        id: page

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.height
        contentWidth: width
        objectName: "sharePage"

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            spacing: 12
            width: Math.min(page.width, 480)
            x: (page.width - width) / 2

            Repeater {
                id: pages

                model: bloc.pageUrls

                Image {
                    required property string modelData

                    fillMode: Image.PreserveAspectFit
                    objectName: "sharePagePicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: modelData
                    width: Math.min(column.width, card.width)
                }
            }
        }
    }

    // Long chats take a moment to cut into pages.
    BusyIndicator {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "pagesInProgress"
        running: visible
        visible: !root.ready && !root.failed
    }

    PreferredAppBar {
        id: bar

        backgroundColor: "transparent"
        centerTitle: root.desktop
        title: "分享聊天"
        titleColor: "white"
        width: parent.width

        PillButton {
            implicitHeight: 32
            implicitWidth: 72
            objectName: "confirmShareButton"
            // Several pages don't fit on the clipboard: the desktop saves them as files.
            text: !root.desktop ? "确认" : bloc.pageUrls.length > 1 ? "保存" : "复制"

            onClicked: root.confirm()
        }
    }
}
