import QtQuick
import Mirelo.UI
import Mirelo.Core

// Speak, copy and ask again of one answer.
Row {
    id: root

    // Gives the answer's text when an operation needs it.
    property var answerText: () => ""
    property ChatBLoC chat
    property int row

    spacing: 4

    ImageButton {
        icon.source: "qrc:/assets/images/ic_earphone.webp"
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        objectName: "speakButton"
        text: "朗读"

        onClicked: Chats.speak(root.answerText())
    }

    ImageButton {
        icon.source: "qrc:/assets/images/ic_copy.webp"
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        objectName: "copyButton"
        text: "复制"

        onClicked: MarkdownActions.copy(root.answerText())
    }

    RegenerateButton {
        chat: root.chat
        iconSize: 18
        implicitHeight: 26
        implicitWidth: 26
        row: root.row
    }
}
