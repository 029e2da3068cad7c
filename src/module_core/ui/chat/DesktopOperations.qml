import QtQuick
import Mirelo.UI
import Mirelo.Core

// Copy, quote, favourite, ask again and delete (after confirmation) of one answer.
Row {
    id: root

    // Gives the answer's text when an operation needs it.
    property var answerText: () => ""
    property ChatBLoC chat
    property bool favorite: false
    property ListView list
    property string messageKey
    property int row

    function confirmDelete() {
        Dialogs.showConfirmDialog(root, "是否删除此消息, 删除后无法恢复").then(confirmed => {
                // The row may have moved while the dialog was open.
                if (confirmed === true && root.list)
                    root.list.removeKeyed(root.messageKey);
            });
    }

    spacing: 2

    ChatIconButton {
        iconPath: ChatIcons.copy
        iconSize: 16
        objectName: "copyAnswer"
        tip: "复制"

        onClicked: MarkdownActions.copy(root.answerText())
    }

    ChatIconButton {
        iconPath: ChatIcons.quote
        iconSize: 16
        objectName: "quoteAnswer"
        tip: "引用"

        onClicked: root.chat.quoteMessage(root.row)
    }

    ChatIconButton {
        iconColor: root.favorite ? ChatIcons.favoriteColor : "white"
        iconPath: ChatIcons.favorite
        iconSize: 16
        objectName: "favoriteAnswer"
        tip: root.favorite ? "取消收藏" : "收藏"

        onClicked: root.chat.favoriteMessage(root.row)
    }

    RegenerateButton {
        chat: root.chat
        row: root.row
    }

    ChatIconButton {
        iconPath: ChatIcons.trash
        iconSize: 16
        objectName: "deleteAnswer"
        tip: "删除"

        onClicked: root.confirmDelete()
    }
}
