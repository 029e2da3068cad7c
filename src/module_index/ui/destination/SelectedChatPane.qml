import QtQuick
import Mirelo.Core
import Mirelo.UI

// The right side of the desktop index: the selected session's chat, or the empty placeholder.
// Each selection gets a pane of its own, which replaces the previous one at once. The chat pane
// is loaded by address when a session is first selected: as a type of this file it would load
// the whole chat (list, composer, Markdown) with the index, before anything is selected.
TertiarySwitcher {
    id: root

    animated: false
    objectName: "selectedChatPane"
    // The selected session as a map; null or undefined when none is selected.
    property var session: null
    property Item shownPane: null
    property Component chatPane: null

    function showSelected() {
        // A new copy of the shown session (the list was read again) keeps its pane; the pane
        // follows the stored session itself.
        if (session && shownPane && shownPane.chat && shownPane.chat.sessionId === session.id)
            return;
        const previous = shownPane;
        if (session && !chatPane)
            chatPane = Qt.createComponent("qrc:/qt/qml/Mirelo/Core/ChatDest.qml");
        // The pane ends its holder when it goes.
        shownPane = session ? chatPane.createObject(root, {
                "chat": Chats.pane(session),
                "objectName": "chatPane"
            }) : emptyPane.createObject(root);
        child = shownPane;
        if (previous)
            previous.destroy();
    }

    Component.onCompleted: showSelected()
    onSessionChanged: showSelected()

    Component {
        id: emptyPane

        EmptyDetail {
            hint: "从左侧选择一个会话, 或点 “+” 开始新的对话"
            objectName: "emptyDetail"
        }
    }
}
