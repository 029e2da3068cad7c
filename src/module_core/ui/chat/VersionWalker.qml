import QtQuick
import Mirelo.Constant
import Mirelo.Core

// "‹ n/m ›" under a message that has other versions: an answer asked again, a question edited.
// Stepping shows the previous or next version with everything that followed it.
Row {
    id: root

    // Which version is shown (from 1) and how many there are.
    property int branchIndex: 1
    property int branchCount: 1
    // While an answer comes in the versions stay as they are.
    property bool locked: false
    // A finger needs more room than a pointer.
    property bool desktop: true
    readonly property real buttonSize: desktop ? 22 : 36

    signal stepped(int step)

    spacing: 0
    visible: branchCount > 1

    ChatIconButton {
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.locked && root.branchIndex > 1
        iconColor: Theme.current.icon
        iconPath: ChatIcons.previous
        iconSize: 14
        implicitHeight: root.buttonSize
        implicitWidth: root.buttonSize
        objectName: "previousVersion"
        tip: "上一版本"

        onClicked: root.stepped(-1)
    }

    Text {
        Accessible.description: "第 " + root.branchIndex + " 版, 共 " + root.branchCount + " 版"
        Accessible.name: text
        Accessible.role: Accessible.StaticText
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.current.textSecondary
        font.pixelSize: Theme.scaled(11)
        objectName: "versionPlace"
        text: root.branchIndex + "/" + root.branchCount
    }

    ChatIconButton {
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.locked && root.branchIndex < root.branchCount
        iconColor: Theme.current.icon
        iconPath: ChatIcons.next
        iconSize: 14
        implicitHeight: root.buttonSize
        implicitWidth: root.buttonSize
        objectName: "nextVersion"
        tip: "下一版本"

        onClicked: root.stepped(1)
    }
}
