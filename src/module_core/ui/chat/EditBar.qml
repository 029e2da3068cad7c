import QtQuick
import Mirelo.Core

// Above the question field while a question already sent is edited there: what it said, and a
// button (or Esc) that leaves it as it was.
ComposerNote {
    id: root

    required property ChatBLoC chat
    readonly property bool editing: chat ? chat.editingKey !== "" : false
    // The question as it was sent: what the field held when the edit began.
    property string original: ""

    dismissShortcut: "cancelEdit"
    dismissTip: "取消编辑"
    iconPath: ChatIcons.edit
    text: original
    title: "编辑问题"

    onDismissed: chat.cancelEdit()

    // The question reaches the field in the same call that starts the edit, before or after
    // the change is told.
    Connections {
        function onEditingChanged() {
            Qt.callLater(() => {
                    if (root.chat && root.chat.editingKey !== "")
                        root.original = root.chat.inputController.text;
                });
        }

        target: root.chat
    }
}
