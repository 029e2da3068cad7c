import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The frame of dialog-style routes: the content at most `maximumWidth` wide, inset 24 px, over a
// blurred backdrop, appearing with a short decelerating zoom; optionally floating bubbles fill
// the frame behind the content. `finish(value)` closes it with a result; any other close (the
// backdrop, the back key) gives no result.
Popup {
    id: root

    property bool bubbles: false
    property real maximumWidth: 560
    property color frameColor: Theme.current.dialog
    property real frameRadius: Theme.current.dialogRadius
    property var result: undefined
    default property alias frameContent: body.data

    signal finished(var result)

    function finish(value) {
        result = value;
        close();
    }

    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    margins: 24
    modal: true
    padding: 0
    width: Math.min(maximumWidth, implicitWidth, parent ? parent.width - 48 : implicitWidth)

    Overlay.modal: BlurredBackdrop {
    }

    background: Rectangle {
        color: root.frameColor
        radius: root.frameRadius
    }

    contentItem: Item {
        clip: true
        implicitHeight: body.implicitHeight
        implicitWidth: body.implicitWidth

        FloatingBubbles {
            anchors.fill: parent
            visible: root.bubbles
        }

        Item {
            id: body

            anchors.fill: parent
            implicitHeight: childrenRect.height
            implicitWidth: childrenRect.width
        }
    }

    enter: Transition {
        NumberAnimation {
            duration: 100
            easing.type: Easing.OutCubic
            from: 0.9
            property: "scale"
            to: 1
        }
        NumberAnimation {
            duration: 100
            easing.type: Easing.OutCubic
            from: 0
            property: "opacity"
            to: 1
        }
    }

    onClosed: finished(result)
}
