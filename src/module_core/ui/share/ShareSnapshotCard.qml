import QtQuick
import Mirelo.Constant
import Mirelo.Framework
import Mirelo.UI
import Mirelo.Core

// The branded card around a captured conversation: slogan, picture, QR code and the call to
// scan it. It is itself the picture that is shared: `confirm` captures it and closes the step
// with the bytes.
Item {
    id: root

    required property ShareSnapshotBLoC bloc

    function confirm() {
        Snapshots.capture(card, png => {
                if (png)
                    Navigator.pop(png);
                else
                    Toasts.show("截图未成功, 请使用系统截图后再分享哦");
            });
    }

    implicitHeight: card.implicitHeight
    implicitWidth: card.implicitWidth

    Item {
        id: card

        implicitHeight: content.implicitHeight + 32
        implicitWidth: 390
        objectName: "shareCard"
        width: root.width

        Image {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/bg_share.png"
            verticalAlignment: Image.AlignTop
        }

        Column {
            id: content

            anchors.left: parent.left
            anchors.margins: 16
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 0

            SharingSlogan {
                bottomPadding: 16
            }

            Rectangle {
                color: Theme.current.background
                height: conversation.status === Image.Ready ? width * conversation.implicitHeight / Math.max(1, conversation.implicitWidth) : 0
                radius: 16
                width: parent.width

                Image {
                    id: conversation

                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    objectName: "conversationPicture"
                    source: root.bloc.payloadUrl
                }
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
