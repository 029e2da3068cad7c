import QtQuick

// Stands in for the desktop invitation-code form after a registration until that form arrives.
Item {
    implicitHeight: 240
    implicitWidth: 400
    objectName: "InviteCodeDest"

    InviteCodePlaceholder {
        anchors.centerIn: parent
    }
}
