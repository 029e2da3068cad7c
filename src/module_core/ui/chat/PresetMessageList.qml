import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// Suggested opening messages: a header with an optional close button over a row of chips two
// lines of text high, which keeps its height when there are none.
Control {
    id: root

    property var presetMessages: []
    // Called with the chosen suggestion; without it a chip opens a chat of its own.
    property var chipAction: null
    // Called when closed; without it there is no close button.
    property var closeAction: null

    padding: 12

    contentItem: Column {
        spacing: 8

        Item {
            height: Math.max(24, Theme.scaled(20))
            width: parent.width

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.text
                font.bold: true
                font.pixelSize: Theme.scaled(14)
                text: "试试下面的内容"
            }

            ChatIconButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconPath: ChatIcons.closeCircle
                iconSize: 18
                objectName: "closePresets"
                tip: "关闭"
                visible: root.closeAction !== null

                onClicked: root.closeAction()
            }
        }

        ListView {
            clip: true
            height: Theme.scaled(64)
            model: root.presetMessages || []
            objectName: "presetChips"
            orientation: ListView.Horizontal
            spacing: 12
            width: parent.width

            delegate: PresetMessageItem {
                required property var modelData

                chipAction: root.chipAction
                preset: modelData
            }
        }
    }
}
