import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The program's version under the rail; a red dot marks a newer version, which a press opens.
ToolButton {
    id: root

    readonly property var upgrade: RemoteConfigBLoC.upgrade.value
    readonly property bool pending: !!upgrade && !!upgrade.url

    Accessible.description: pending ? "有新版本" : ""
    Accessible.name: "版本 v" + RemoteConfigBLoC.appVersion
    objectName: "appVersion"

    background: null
    contentItem: Row {
        spacing: 2

        Label {
            color: Theme.current.bodySmall
            font.pixelSize: Theme.labelSmallSize
            text: "v" + RemoteConfigBLoC.appVersion
        }

        Rectangle {
            color: "red"
            height: 4
            radius: 2
            visible: root.pending
            width: 4
        }
    }

    onClicked: LinkOpener.open(root.pending ? root.upgrade.url : "")
}
