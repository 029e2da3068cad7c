import QtQuick
import Mirelo.Constant

// The empty detail pane: the empty-state picture, 256 px wide, centred, with a line under it
// saying what to do, when there is one.
Item {
    id: root

    property string hint

    Column {
        anchors.centerIn: parent
        spacing: 16

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/ph_empty.png"
            // Decoded at the size shown, sharp on dense screens too.
            sourceSize.width: width * Screen.devicePixelRatio
            width: 256
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.current.textSecondary
            font.pixelSize: Theme.bodySize
            objectName: "emptyHint"
            text: root.hint
            visible: text !== ""
        }
    }
}
