import QtQuick
import QtQuick.Controls
import Mirelo.UI
import Mirelo.Core

// The snapshot share step in either form: a title bar with one confirming button over a dark
// page that scrolls a centred share card.
Item {
    id: root

    required property var payload
    property bool desktop: false
    readonly property alias bloc: bloc
    // The height that shows the whole card without scrolling.
    readonly property real naturalHeight: bar.height + card.height

    ShareSnapshotBLoC {
        id: bloc

        payload: root.payload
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
        contentHeight: card.height
        contentWidth: width
        objectName: "sharePage"

        ScrollBar.vertical: ScrollBar {
        }

        ShareSnapshotCard {
            id: card

            bloc: bloc
            width: Math.min(page.width, 480)
            x: (page.width - width) / 2
        }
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
            text: root.desktop ? "复制" : "确认"

            onClicked: card.confirm()
        }
    }
}
