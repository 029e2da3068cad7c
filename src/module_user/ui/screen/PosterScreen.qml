import QtQuick
import QtQuick.Controls
import Mirelo.User

// The share poster on a phone, a page of its own.
Page {
    id: root

    required property PosterBLoC bloc

    objectName: "PosterScreen"
    title: "邀请海报"

    background: Item {
    }

    PosterBody {
        anchors.fill: parent
        bloc: root.bloc
    }
}
