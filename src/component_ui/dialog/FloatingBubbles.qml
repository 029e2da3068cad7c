import QtQuick
import Mirelo.Constant

// Soft bubbles in two accent colours drifting slowly behind a dialog's content.
Item {
    id: root

    property color firstColor: Theme.current.primary
    property color secondColor: Theme.current.secondary

    clip: true

    Repeater {
        model: 6

        Rectangle {
            id: bubble

            required property int index
            readonly property real size: 80 + (index * 37) % 120

            color: index % 2 ? root.secondColor : root.firstColor
            height: size
            opacity: 0.18
            radius: size / 2
            width: size
            x: (root.width - size) * ((index * 0.37) % 1)
            y: (root.height - size) * ((index * 0.61) % 1)

            SequentialAnimation on y  {
                loops: Animation.Infinite
                running: root.visible

                NumberAnimation {
                    duration: 4000 + bubble.index * 700
                    easing.type: Easing.InOutSine
                    to: bubble.y - 40
                }
                NumberAnimation {
                    duration: 4000 + bubble.index * 700
                    easing.type: Easing.InOutSine
                    to: bubble.y
                }
            }
        }
    }
}
