import QtQuick
import QtQuick.Controls
import Mirelo.UI
import Mirelo.Core

// What can be done with a whole chat from its share button: share it as pictures, or export it
// as Markdown or JSON, into a file the user chooses on the desktop, to the share sheet on a
// phone. `list` is the chat's message list.
Menu {
    id: root

    required property ChatBLoC chat
    required property bool desktop
    property Item list: null

    function exportAs(format, filter) {
        const sessionId = root.chat.sessionId;
        if (!root.desktop) {
            ChatExports.share(sessionId, format);
            return;
        }
        const context = root.list ? root.list : root.parent;
        Pickers.pickSaveFile(context, [filter], ChatExports.suggestedFile(sessionId, format)).then(file => {
                if (file)
                    ChatExports.saveTo(sessionId, file, format);
            });
    }

    width: 180

    MenuItem {
        objectName: "shareAsPictures"
        text: "分享为图片"

        onTriggered: ChatSnapshot.shareChat(root.chat, root.desktop, root.list)
    }

    MenuItem {
        objectName: "exportMarkdown"
        text: "导出为 Markdown"

        onTriggered: root.exportAs("md", "Markdown (*.md)")
    }

    MenuItem {
        objectName: "exportJson"
        text: "导出为 JSON"

        onTriggered: root.exportAs("json", "JSON (*.json)")
    }
}
