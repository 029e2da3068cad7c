import QtQuick
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// One line above the question field telling what the next question goes with: an icon, an
// accent, an optional title, a text cut to one line, and a button to drop it.
RowLayout {
    id: root

    required property string iconPath
    property string title
    property string text
    // The drop button's tooltip and name, and the shortcut doing the same, if any.
    property string dismissTip
    property string dismissShortcut

    signal dismissed

    spacing: 8

    ChatIcon {
        color: Theme.current.icon
        path: root.iconPath
        size: 18
    }

    Rectangle {
        color: Theme.current.primary
        implicitHeight: 18
        implicitWidth: 3
        radius: 1
    }

    Text {
        Accessible.name: text
        Accessible.role: Accessible.StaticText
        color: Theme.current.primary
        font.bold: true
        font.pixelSize: Theme.scaled(13)
        text: root.title
        visible: root.title !== ""
    }

    Text {
        Accessible.name: text
        Accessible.role: Accessible.StaticText
        Layout.fillWidth: true
        color: Theme.current.textSecondary
        elide: Text.ElideRight
        font.pixelSize: Theme.scaled(13)
        maximumLineCount: 1
        objectName: "noteText"
        text: root.text.replace(/\s+/g, " ")
    }

    ChatIconButton {
        iconColor: Theme.current.icon
        iconPath: ChatIcons.closeCircle
        iconSize: 16
        objectName: "dismissNote"
        shortcut: root.dismissShortcut
        tip: root.dismissTip

        onClicked: root.dismissed()
    }
}
