import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The bar that starts a generation: a tap on the bar or on "开始吧" submits.
Item {
    id: root

    signal submitted

    implicitHeight: 60 + 2 * 16

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: 12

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

        MouseArea {
            anchors.fill: parent
            objectName: "startBar"

            onClicked: root.submitted()
        }
        Image {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -8
            height: 36
            source: "qrc:/assets/images/ic_ai_voice.png"
            width: 36
        }
        Text {
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: Theme.bodySize
            text: "输入内容, 开始创作"
        }
        Button {
            id: start

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            objectName: "startButton"
            text: "开始吧"

            background: Rectangle {
                color: Theme.current.filledButton
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.current.filledButtonText
                font.weight: Theme.current.filledButtonWeight
                font.pixelSize: Theme.bodySize
                horizontalAlignment: Text.AlignHCenter
                text: start.text
                verticalAlignment: Text.AlignVCenter
            }

            onClicked: root.submitted()
        }
    }
}
