import QtQuick

// The loading animation, 256 by 256: three dots orbiting a pulsing ring.
Item {
    id: root

    height: 256
    width: 256

    Rectangle {
        anchors.centerIn: parent
        border.color: "#6C63FF"
        border.width: 6
        color: "transparent"
        height: 96
        radius: 48
        width: 96

        SequentialAnimation on scale  {
            loops: Animation.Infinite

            NumberAnimation {
                duration: 700
                easing.type: Easing.InOutQuad
                to: 1.15
            }
            NumberAnimation {
                duration: 700
                easing.type: Easing.InOutQuad
                to: 1.0
            }
        }
    }

    Item {
        anchors.fill: parent

        RotationAnimation on rotation  {
            duration: 1400
            from: 0
            loops: Animation.Infinite
            to: 360
        }

        Repeater {
            model: 3

            Rectangle {
                required property int index

                color: "#A5A0FF"
                height: 16
                radius: 8
                width: 16
                x: root.width / 2 - 8 + 80 * Math.cos(index * 2 * Math.PI / 3)
                y: root.height / 2 - 8 + 80 * Math.sin(index * 2 * Math.PI / 3)
            }
        }
    }
}
