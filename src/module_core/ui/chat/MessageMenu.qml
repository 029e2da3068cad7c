import QtQuick
import QtQuick.Controls
import Mirelo.UI
import Mirelo.Core

// What can be done with one message from a long press or the secondary button: a question is
// edited or copied, an answer copied or asked again. It acts on the message by its key, as rows
// move while it is open.
Menu {
    id: root

    required property ChatBLoC chat
    required property ChatMessages messages
    property string key
    property bool fromMe: false
    readonly property bool answering: !!chat && chat.processing

    // Opens the menu of the message `item` shows at (x, y) of that item.
    function openFor(item, x, y) {
        key = item.key;
        fromMe = messages.get(messages.rowOf(key)).fromMe === true;
        popup(item, x, y);
    }

    function row() {
        return messages.rowOf(key);
    }

    objectName: "messageMenu"
    width: 160

    MenuItem {
        enabled: !root.answering
        height: visible ? implicitHeight : 0
        objectName: "editQuestionItem"
        text: "编辑"
        visible: root.fromMe

        onTriggered: root.chat.editQuestion(root.row())
    }

    MenuItem {
        objectName: "copyMessageItem"
        text: "复制"

        onTriggered: MarkdownActions.copy(root.messages.get(root.row()).source || "")
    }

    MenuItem {
        enabled: !root.answering
        height: visible ? implicitHeight : 0
        objectName: "regenerateItem"
        text: "重新生成"
        visible: !root.fromMe

        onTriggered: root.chat.regenerate(root.row())
    }
}
