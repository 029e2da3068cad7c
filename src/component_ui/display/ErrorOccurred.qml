import QtQuick
import Mirelo.Constant

// The placeholder for failed values: a red error mark and the message.
Column {
    id: root

    required property string message

    anchors.centerIn: parent
    spacing: 8
    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#E53935"
        height: 48
        radius: 24
        width: 48

        Text {
            anchors.centerIn: parent
            color: "white"
            font.bold: true
            font.pixelSize: 28
            text: "!"
        }
    }

    Text {
        objectName: "errorText"
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.current.text
        horizontalAlignment: Text.AlignHCenter
        text: root.message
        wrapMode: Text.Wrap
    }
}
