import QtQuick
import Mirelo.Constant

// The background of the kit's filled fields.
Rectangle {
    property bool focused: false

    border.color: focused ? Theme.current.primary : Theme.current.textFieldBorder
    border.width: 1
    color: Theme.current.textFieldFill
    radius: Theme.current.textFieldRadius
}
