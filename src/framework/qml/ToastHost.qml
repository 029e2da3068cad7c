import QtQuick
import QtQuick.Controls
import Mirelo.Framework

// Shows the current toast in the middle of the window, over everything in it, the dialogs
// included: it lies in the window's overlay, above the popups there. The box is opaque and
// outlined, so its text reads the same over any content.
Rectangle {
    id: root

    anchors.centerIn: parent
    border.color: Toasts.red ? "#EF9A9A" : "#66FFFFFF"
    border.width: 1
    color: Toasts.red ? "#C62828" : "#26262E"
    height: label.height + 28
    opacity: Toasts.visible ? 1 : 0
    parent: Overlay.overlay
    radius: 12
    visible: opacity > 0
    width: label.width + 48
    // Above the dialogs and menus beside it in the overlay.
    z: 1000000

    Behavior on opacity  {
        NumberAnimation {
            duration: 150
        }
    }

    // Made while a toast shows: a text, even an empty one, loads its font when it is made, and the
    // window's first frame shows none.
    Loader {
        id: label

        active: Toasts.visible || root.visible
        anchors.centerIn: parent

        sourceComponent: Text {
            color: "white"
            font.pixelSize: 16
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.15
            objectName: "toastText"
            text: Toasts.text
            width: Math.min(implicitWidth, 480, root.parent ? root.parent.width - 96 : implicitWidth)
            wrapMode: Text.Wrap
        }
    }
}
