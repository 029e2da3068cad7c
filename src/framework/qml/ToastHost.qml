import QtQuick
import Mirelo.Framework

// Shows the current toast in the middle of the window.
Rectangle {
    id: root

    anchors.centerIn: parent
    color: Toasts.red ? "#E53935" : "#DD333333"
    height: label.implicitHeight + 24
    opacity: Toasts.visible ? 1 : 0
    radius: 8
    visible: opacity > 0
    width: Math.min(label.implicitWidth + 32, parent.width - 48)
    z: 1001

    Behavior on opacity  {
        NumberAnimation {
            duration: 150
        }
    }

    Text {
        id: label

        objectName: "toastText"
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        text: Toasts.text
        width: Math.min(implicitWidth, root.parent ? root.parent.width - 80 : implicitWidth)
        wrapMode: Text.Wrap
    }
}
