import QtQuick
import Mirelo.Constant

// One 48 by 56 cell of the code field.
FieldFrame {
    property string digit
    property bool active: false

    border.width: active ? 2 : 1
    focused: active
    height: 56
    radius: 8
    width: 48

    Text {
        anchors.centerIn: parent
        color: Theme.current.text
        font.pixelSize: Theme.headlineSize
        text: parent.digit
    }
}
