import QtQuick
import QtQuick.Controls
import Mirelo.UI
import Mirelo.Core

// Speak and copy of one answer.
Row {
    id: root

    property string answer

    spacing: 4

    ToolButton {
        icon.color: "transparent"
        icon.height: 18
        icon.source: "qrc:/assets/images/ic_earphone.webp"
        icon.width: 18
        implicitHeight: 26
        implicitWidth: 26

        onClicked: Chats.speak(root.answer)
    }

    ToolButton {
        icon.color: "transparent"
        icon.height: 18
        icon.source: "qrc:/assets/images/ic_copy.webp"
        icon.width: 18
        implicitHeight: 26
        implicitWidth: 26

        onClicked: MarkdownActions.copy(root.answer)
    }
}
