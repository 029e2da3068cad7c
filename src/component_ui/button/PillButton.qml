import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// A flat pill with a centred label; the base of the kit's small buttons.
AbstractButton {
    id: root

    property color color: Theme.current.primary
    property color textColor: "white"

    font.pixelSize: Theme.bodySize
    implicitHeight: 40
    implicitWidth: 106

    background: Rectangle {
        color: root.enabled ? root.color : Theme.current.raisedButtonDisabled
        opacity: root.down ? 0.8 : 1
        radius: height / 2
    }

    contentItem: Text {
        color: root.enabled ? root.textColor : Theme.current.raisedButtonDisabledText
        elide: Text.ElideRight
        font: root.font
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        verticalAlignment: Text.AlignVCenter
    }
}
