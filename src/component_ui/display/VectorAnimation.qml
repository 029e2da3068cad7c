import QtQuick
import Mirelo.Constant

// The loading animation, 256 by 256: a breathing ring with two arcs of dots circling it in
// opposite directions, in the theme's primary and secondary colours.
Item {
    id: root

    height: 256
    width: 256

    Rectangle {
        anchors.centerIn: parent
        border.color: Theme.current.primary
        border.width: 6
        color: "transparent"
        height: 88
        radius: 44
        width: 88

        SequentialAnimation on scale  {
            loops: Animation.Infinite
            // A running animation makes the window draw every frame, seen or not.
            running: root.visible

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

    OrbitingDots {
        anchors.fill: parent
        color: Theme.current.icon
        count: 5
        orbit: 84
        period: 1400
    }

    OrbitingDots {
        anchors.fill: parent
        clockwise: false
        color: Theme.current.secondary
        count: 3
        orbit: 110
        period: 2200
    }
}
