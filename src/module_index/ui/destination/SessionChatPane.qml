import QtQuick
import Mirelo.Core

// The chat pane of one selected session.
ChatDest {
    property var session

    chat: Chats.pane(session) // the pane ends its holder when it goes
    objectName: "chatPane"
}
