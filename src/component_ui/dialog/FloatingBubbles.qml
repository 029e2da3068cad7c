import QtQuick
import Mirelo.Constant

// Soft bubbles in two accent colours drifting slowly behind a dialog's content. They keep to the
// frame's left and right sides, clear of the fields in its middle, and float up and back within
// the frame, so none is cut off by its edge.
Item {
    id: root

    property color firstColor: Theme.current.primary
    property color secondColor: Theme.current.secondary
    readonly property real driftHeight: 40

    clip: true

    Repeater {
        model: 6

        Rectangle {
            id: bubble

            required property int index
            readonly property real size: Math.min(48 + (index * 23) % 48, root.width / 4)
            // Where the bubble rests: left side for even ones, right side for odd ones, spread
            // from top to bottom.
            readonly property real homeX: index % 2 ? root.width - size - 4 - (index * 7) % 12 : 4 + (index * 7) % 12
            readonly property real homeY: root.driftHeight + Math.max(0, root.height - size - root.driftHeight) * (Math.floor(index / 2) / 2)
            property real drift: 0

            color: index % 2 ? root.secondColor : root.firstColor
            height: size
            objectName: "bubble"
            opacity: 0.18
            radius: size / 2
            width: size
            x: homeX
            y: Math.max(0, homeY - drift)

            SequentialAnimation on drift  {
                loops: Animation.Infinite
                running: root.visible

                NumberAnimation {
                    duration: 4000 + bubble.index * 700
                    easing.type: Easing.InOutSine
                    from: 0
                    to: root.driftHeight
                }
                NumberAnimation {
                    duration: 4000 + bubble.index * 700
                    easing.type: Easing.InOutSine
                    from: root.driftHeight
                    to: 0
                }
            }
        }
    }
}
