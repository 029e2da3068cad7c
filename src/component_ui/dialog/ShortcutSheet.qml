import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant

// The sheet of every keyboard shortcut: what it does and its keys, in the keymap's order. The
// list takes the focus, so the arrows scroll it and Esc closes it.
DialogForm {
    id: root

    maximumWidth: 460
    minimumWidth: 320
    padding: 24

    contentItem: ColumnLayout {
        Accessible.name: title.text
        Accessible.role: Accessible.Dialog
        spacing: 16

        Text {
            id: title

            Layout.fillWidth: true
            color: Theme.current.dark ? "white" : Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: "快捷键"
            wrapMode: Text.Wrap
        }

        ListView {
            id: list

            Accessible.name: title.text
            Accessible.role: Accessible.List
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            focus: true
            implicitWidth: 360
            keyNavigationEnabled: true
            model: Keymap.entries
            objectName: "shortcutList"

            ScrollBar.vertical: ScrollBar {
            }
            delegate: RowLayout {
                required property var modelData

                Accessible.name: modelData.text + " " + keys.text
                Accessible.role: Accessible.ListItem
                spacing: 16
                width: ListView.view.width - 12

                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    color: Theme.current.text
                    font.pixelSize: Theme.bodySize
                    text: modelData.text
                    wrapMode: Text.Wrap
                }

                Text {
                    id: keys

                    color: Theme.current.textSecondary
                    font.pixelSize: Theme.bodySize
                    horizontalAlignment: Text.AlignRight
                    text: Keymap.keyText(modelData.name)
                }
            }
        }

        PillButton {
            Layout.alignment: Qt.AlignHCenter
            objectName: "shortcutSheetClose"
            text: S.ok

            onClicked: root.close()
        }
    }
}
