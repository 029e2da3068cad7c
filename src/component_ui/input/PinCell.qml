import QtQuick
import Mirelo.Constant

// One 48 by 56 cell of the code field.
Rectangle {
    property string digit
    property bool active: false

    border.color: active ? Theme.current.primary : Theme.current.textFieldBorder
    border.width: active ? 2 : 1
    color: Theme.current.textFieldFill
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
