import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// One choice of the image picker sheet: a 64 px picture above its label.
AbstractButton {
    id: root

    property url image
    property string label

    contentItem: Column {
        spacing: 8

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 64
            source: root.image
            sourceSize: Qt.size(128, 128)
            width: 64
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            text: root.label
        }
    }
}
