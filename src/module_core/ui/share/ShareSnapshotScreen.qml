import QtQuick
import QtQuick.Controls
import Mirelo.Core

// The snapshot share step on a phone, as a page of its own.
Page {
    id: root

    required property var payload

    ShareSnapshotBody {
        anchors.fill: parent
        payload: root.payload
    }
}
