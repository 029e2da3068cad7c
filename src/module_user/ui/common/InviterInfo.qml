import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Mirelo.Constant
import Mirelo.UI
import Mirelo.User

// The share centre's card: the user's own code, how many friends entered it, and the way to the
// poster.
Item {
    id: root

    // How many friends entered the code.
    property int count: 0

    implicitHeight: content.implicitHeight + 48
    implicitWidth: 343

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignRight
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        source: "qrc:/assets/images/bg_invite_code.png"
        verticalAlignment: Image.AlignTop

        layer.effect: OpacityMask {
            maskSource: Rectangle {
                height: root.height
                radius: 16
                width: root.width
            }
        }
    }

    Column {
        id: content

        anchors.left: parent.left
        anchors.margins: 24
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            fillMode: Image.PreserveAspectFit
            height: 96
            source: "qrc:/assets/images/ic_invite_code.png"
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#7F48474F"
            height: 40
            radius: 20
            width: 179

            Text {
                anchors.centerIn: parent
                color: "white"
                font.letterSpacing: 4
                font.pixelSize: 20
                font.weight: Font.DemiBold
                objectName: "ownCode"
                text: ShareTexts.ownCode
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.pixelSize: Theme.bodySize
            objectName: "invitedCount"
            text: "已推荐好友: " + root.count + "人"
        }

        StadiumButton {
            backgroundColor: Theme.current.primary
            objectName: "shareNowButton"
            text: "立即分享"
            width: parent.width

            onClicked: ShareLaunch.posterDest(root)
        }
    }
}
