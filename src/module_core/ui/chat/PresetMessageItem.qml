import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// One suggestion chip: its action when given, otherwise it opens a chat asking it.
AbstractButton {
    id: root

    required property var preset
    property var chipAction: null

    implicitHeight: Theme.scaled(64) // two lines of text at any text size
    implicitWidth: 200
    text: preset && preset.message ? preset.message : ""

    background: Rectangle {
        color: root.down ? Qt.darker(Theme.current.surfaceVariant, 1.2) : Theme.current.surfaceVariant
        radius: 12
    }
    contentItem: Text {
        color: Theme.current.text
        elide: Text.ElideRight
        font.pixelSize: Theme.scaled(13)
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 2
        text: root.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }

    onClicked: {
        if (root.chipAction)
            root.chipAction(root.preset);
        else
            Navigator.push("/core/chat", {
                    "message": root.text
                });
    }
}
