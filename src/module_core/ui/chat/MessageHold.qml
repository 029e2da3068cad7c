import QtQuick

// On a phone, a finger held on a message opens the message's menu (so does a pointer held on its
// text, which the selection sees first).
TapHandler {
    id: root

    // The message item; it knows its list and its key.
    required property Item message

    enabled: !message.desktop

    onLongPressed: message.list.openMenu(message, root.point.position.x, root.point.position.y)
}
