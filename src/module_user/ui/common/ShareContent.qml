import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The poster's white card: who invites, the user's code in read-only cells, the QR code of the
// landing page and the hint to keep it. A long press anywhere on it shares the poster.
Rectangle {
    id: root

    // The address the QR code leads to.
    required property string landingUrl
    property string longPressHint: "长按保存, 分享给好友"

    signal longPressed

    color: "white"
    implicitHeight: content.implicitHeight + 32
    implicitWidth: 343
    objectName: "shareContent"
    radius: 16

    Column {
        id: content

        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 12

        Rectangle {
            height: 40
            radius: 20
            width: parent.width

            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    color: "#4C3FE4"
                    position: 0
                }

                GradientStop {
                    color: "#5459EB"
                    position: 1
                }
            }

            // One line, smaller as the name grows, down to 12.
            Text {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                color: "white"
                elide: Text.ElideRight
                font.pixelSize: Theme.scaled(16)
                fontSizeMode: Text.HorizontalFit
                horizontalAlignment: Text.AlignHCenter
                minimumPixelSize: 12
                objectName: "posterBanner"
                text: ShareTexts.bannerText
                verticalAlignment: Text.AlignVCenter
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#1C1B1F"
            font.pixelSize: Theme.bodySize
            font.weight: Font.Medium
            text: "输入以下邀请码"
        }

        PinCode {
            alphabet: "A-Z0-9"
            anchors.horizontalCenter: parent.horizontalCenter
            accessibleName: "邀请码"
            objectName: "posterCode"
            readOnly: true
            text: ShareTexts.ownCode
        }

        QrCode {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "posterQrCode"
            size: 178
            text: root.landingUrl
        }

        Rectangle {
            color: "#E0E0E0"
            height: 1
            width: parent.width
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#757575"
            font.pixelSize: Theme.bodySmallSize
            objectName: "longPressHint"
            text: root.longPressHint
        }
    }

    TapHandler {
        onLongPressed: root.longPressed()
    }
}
