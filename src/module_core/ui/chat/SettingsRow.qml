import QtQuick
import QtQuick.Layouts
import Mirelo.Constant

// A labelled row of the session settings.
RowLayout {
    property string label

    Layout.fillWidth: true
    Layout.leftMargin: 24
    Layout.rightMargin: 24
    spacing: 12

    Text {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 8
        color: Theme.current.text
        font.pixelSize: 14
        text: parent.label
    }
}
