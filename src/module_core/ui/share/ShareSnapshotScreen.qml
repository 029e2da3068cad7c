import QtQuick
import QtQuick.Controls
import Mirelo.Core

// The snapshot share step on a phone, as a page of its own.
Page {
    id: root

    property var payload
    property ChatBLoC chat: null

    ShareSnapshotBody {
        anchors.fill: parent
        chat: root.chat
        payload: root.payload
    }
}
