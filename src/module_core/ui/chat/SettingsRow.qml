import QtQuick
import QtQuick.Layouts
import Mirelo.Constant

// A labelled row of the session settings: the label, then the field that fills the row.
RowLayout {
    property string label

    Layout.fillWidth: true
    spacing: 12

    Text {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 14
        color: Theme.current.text
        font.pixelSize: Theme.scaled(14)
        text: parent.label
    }
}
