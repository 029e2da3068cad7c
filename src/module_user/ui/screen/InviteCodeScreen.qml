import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// Stands in for the invitation-code page after a registration until that page arrives.
Page {
    id: root

    objectName: "InviteCodeScreen"

    background: Rectangle {
        color: Theme.current.pageBackground
    }

    InviteCodePlaceholder {
        anchors.centerIn: parent
    }
}
