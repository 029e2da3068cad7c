import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI

// The nickname dialog: a centred field and cancel / confirm. Confirm gives back the field's text
// as it stands; nothing is checked here.
DialogForm {
    id: root

    property alias text: field.text

    leftMargin: 40
    maximumWidth: 400
    padding: 24
    rightMargin: 40

    contentItem: ColumnLayout {
        spacing: 24

        Text {
            Layout.alignment: Qt.AlignHCenter
            color: Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: "修改昵称"
        }

        FilledField {
            id: field

            Layout.fillWidth: true
            focus: true
            horizontalAlignment: TextInput.AlignHCenter
            objectName: "nicknameField"

            background: Rectangle {
                color: "#1FFFFFFF"
                implicitHeight: 48
                radius: Theme.current.textFieldRadius
            }

            Keys.onReturnPressed: root.finish(field.text)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 24

            CancelButton {
                Layout.fillWidth: true
                objectName: "nicknameCancel" // closes the dialog without an answer
            }

            ConfirmButton {
                Layout.fillWidth: true
                objectName: "nicknameConfirm"

                onClicked: root.finish(field.text)
            }
        }
    }
}
