import QtQuick
import Mirelo.Constant
import Mirelo.Framework
import Mirelo.UI
import Mirelo.Core

// The branded card around one page of a shared conversation: slogan, the page's band of the
// conversation, QR code and the call to scan it, and "n/N" when there are several pages. It is
// itself the picture that is shared.
Item {
    id: root

    required property ShareSnapshotBLoC bloc
    // What the pages show (taken into the card), and the band of it this page shows.
    property Item stage: null
    property real bandTop: 0
    property real bandHeight: stage ? stage.height : 0
    property int pageNumber: 1
    property int pageCount: 1
    // The width the content is laid out at, and the card's height without it.
    readonly property real contentWidth: width - 32
    readonly property real frameHeight: card.implicitHeight - viewport.height

    implicitHeight: card.implicitHeight
    implicitWidth: card.implicitWidth

    onStageChanged: {
        if (!stage)
            return;
        stage.parent = viewport;
        stage.width = Qt.binding(() => viewport.width);
        stage.y = Qt.binding(() => -root.bandTop);
    }

    Item {
        id: card

        implicitHeight: layout.implicitHeight + 32
        implicitWidth: 390
        objectName: "shareCard"
        width: root.width

        // Below the picture the page goes on in its own dark colour, so the white logo and the
        // grey call to scan stay readable on every page however tall.
        Rectangle {
            anchors.fill: parent
            color: "#0E0C32"
        }

        Image {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/bg_share.png"
            verticalAlignment: Image.AlignTop
        }

        Text {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            anchors.topMargin: 16
            color: "white"
            font.bold: true
            font.pixelSize: 14
            objectName: "pageMark"
            text: root.pageNumber + "/" + root.pageCount
            visible: root.pageCount > 1
        }

        Column {
            id: layout

            anchors.left: parent.left
            anchors.margins: 16
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 0

            SharingSlogan {
                bottomPadding: 16
            }

            Rectangle {
                id: viewport

                clip: true
                color: Theme.current.background
                height: root.bandHeight
                radius: 16
                width: parent.width
            }

            Item {
                height: 16
                width: 1
            }

            Row {
                spacing: 12

                // Dark modules on the code's own white tile, so any scanner reads it.
                QrCode {
                    objectName: "landingQrCode"
                    size: 64
                    text: root.bloc.landingUrl
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6

                    Image {
                        fillMode: Image.PreserveAspectFit
                        height: 24
                        source: "qrc:/assets/images/ic_app_name.png"
                    }

                    Text {
                        color: Theme.current.textSecondary
                        font.pixelSize: 12
                        text: "扫描二维码立刻体验"
                    }
                }
            }
        }
    }
}
