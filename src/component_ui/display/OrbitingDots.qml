import QtQuick

// A short arc of dots, shrinking towards its tail, circling the centre of the item.
Item {
    id: root

    property color color: "white"
    property int count: 4
    property real orbit: 80
    property int period: 1400
    property bool clockwise: true

    RotationAnimation on rotation  {
        direction: root.clockwise ? RotationAnimation.Clockwise : RotationAnimation.Counterclockwise
        duration: root.period
        from: root.clockwise ? 0 : 360
        loops: Animation.Infinite
        running: root.visible
        to: root.clockwise ? 360 : 0
    }

    Repeater {
        model: root.count

        Rectangle {
            readonly property real angle: -index * 0.35 * (root.clockwise ? 1 : -1)
            readonly property real diameter: 16 - index * 2
            required property int index

            color: root.color
            height: diameter
            opacity: 1 - index * 0.15
            radius: diameter / 2
            width: diameter
            x: root.width / 2 - diameter / 2 + root.orbit * Math.cos(angle)
            y: root.height / 2 - diameter / 2 + root.orbit * Math.sin(angle)
        }
    }
}
