import QtQuick

// Press feedback around a child that handles its own taps: the child shrinks to 95 % while
// pressed and grows back on release; after a completed tap it stays small for 400 ms more.
Item {
    id: root

    default property alias child: holder.data
    property int duration: 400
    property int easing: Easing.InOutQuad
    property real padding: 0
    readonly property bool shrunk: press.pressed || holdTimer.running

    implicitHeight: holder.childrenRect.height + 2 * padding
    implicitWidth: holder.childrenRect.width + 2 * padding

    Item {
        id: holder

        anchors.fill: parent
        anchors.margins: root.padding
        scale: root.shrunk ? 0.95 : 1

        Behavior on scale  {
            NumberAnimation {
                duration: root.duration
                easing.type: root.easing
            }
        }
    }

    // Watches the pointer from above without taking it from the child.
    Item {
        anchors.fill: parent
        z: 1

        TapHandler {
            id: press

            gesturePolicy: TapHandler.DragThreshold

            onTapped: {
                root.forceActiveFocus(); // takes the keyboard focus away from any text field
                holdTimer.restart();
            }
        }
    }

    Timer {
        id: holdTimer

        interval: root.duration
    }
}
