import QtQuick
import QtQuick.Controls
import Mirelo.User

// The share centre on a phone, a page over the route's background.
Page {
    id: root

    required property ShareBLoC bloc

    objectName: "ShareScreen"
    title: "分享好友"

    background: Item {
    }

    ShareCentreBody {
        anchors.fill: parent
        bloc: root.bloc
    }
}
