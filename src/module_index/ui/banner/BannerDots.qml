import QtQuick
import Mirelo.Constant

// Five page dots whatever the number of pages; beyond five pages the current dot wraps round.
Row {
    id: root

    property int currentIndex: 0
    readonly property int dotCount: 5

    spacing: 4

    Repeater {
        model: root.dotCount

        Rectangle {
            required property int index
            readonly property bool current: index === root.currentIndex % root.dotCount

            // A white edge keeps the current dot in sight on a picture of the primary colour.
            border.color: "white"
            border.width: current ? 1 : 0
            color: current ? Theme.current.primary : "white"
            height: 6
            objectName: current ? "currentDot" : "dot"
            radius: 3
            width: current ? 18 : 6

            Behavior on color  {
                ColorAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }
            Behavior on width  {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
