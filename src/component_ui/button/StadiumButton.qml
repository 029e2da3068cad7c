import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The application's elevated pill button, 50 px high; an optional 32 px icon stands before the
// text. A disabled one (no action to run) is light grey with grey text.
Button {
    id: root

    property url iconSource
    property color backgroundColor: Theme.current.raisedButton
    property color textColor: Theme.current.raisedButtonText

    font.pixelSize: Theme.bodySize
    font.weight: Font.Medium
    implicitHeight: 50

    background: Rectangle {
        color: root.enabled ? root.backgroundColor : "#E0E0E0"
        opacity: root.down ? 0.85 : 1
        radius: height / 2
    }

    contentItem: Item {
        implicitHeight: row.implicitHeight
        implicitWidth: row.implicitWidth

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 8

            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                source: root.iconSource
                sourceSize: Qt.size(64, 64)
                visible: root.iconSource.toString() !== ""
                width: 32
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: root.enabled ? root.textColor : "#9E9E9E"
                font: root.font
                text: root.text
            }
        }
    }
}
