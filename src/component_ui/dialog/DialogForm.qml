import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The frame of dialog-style routes over a blurred backdrop, appearing with a short decelerating
// zoom; optionally floating bubbles fill the frame behind the content. The frame lies in the
// window's overlay, whatever item opened it: it is as wide as its content wants, kept between
// `minimumWidth` and `maximumWidth`, and never wider or taller than the window less a 24 px
// inset. A subclass sets `contentItem`, which fills the frame less its padding; content taller
// than the room left must scroll inside itself. `finish(value)` closes it with a result; any
// other close (the backdrop, the back key) gives no result.
Popup {
    id: root

    property bool bubbles: false
    property real maximumWidth: 560
    property real minimumWidth: 0
    // A picture across the top of the frame, behind the content; none when empty.
    property url frameImage: ""
    property color frameColor: Theme.current.dialog
    property real frameRadius: Theme.current.dialogRadius
    property var result: undefined
    // The room the window leaves the frame.
    readonly property real roomWidth: parent ? parent.width - leftMargin - rightMargin : maximumWidth
    readonly property real roomHeight: parent ? parent.height - topMargin - bottomMargin : implicitHeight

    signal finished(var result)

    function finish(value) {
        result = value;
        close();
    }

    anchors.centerIn: parent
    clip: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    height: Math.min(implicitHeight, roomHeight)
    margins: 24
    modal: true
    padding: 0
    parent: Overlay.overlay
    width: Math.min(roomWidth, Math.max(minimumWidth, Math.min(maximumWidth, implicitWidth)))

    Overlay.modal: BlurredBackdrop {
    }

    background: Rectangle {
        color: root.frameColor
        radius: root.frameRadius

        Image {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            fillMode: Image.PreserveAspectFit
            source: root.frameImage
            visible: root.frameImage != ""
        }

        FloatingBubbles {
            anchors.fill: parent
            visible: root.bubbles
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
