import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant

// The confirmation dialog: title, content, an optional extra view, and cancel / confirm pills.
// It finishes with true (confirm), false (cancel) or no result (dismissed). At most 340 px wide
// and at least 280 (when the window has the room); the pills share the width.
DialogForm {
    id: root

    property string content
    property string title: S.tips
    property string confirmText: S.ok
    property color confirmColor: Theme.current.primary
    property Component extraInfo: null

    maximumWidth: 340
    minimumWidth: 280
    padding: 24

    contentItem: ColumnLayout {
        // A screen reader names the dialog by its title and reads the question with it.
        Accessible.description: root.content
        Accessible.name: root.title
        Accessible.role: Accessible.Dialog
        spacing: 0

        Text {
            Layout.fillWidth: true
            // White, except on the light theme's white frame.
            color: Theme.current.dark ? "white" : Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: root.title
            wrapMode: Text.Wrap
        }

        Text {
            Layout.fillWidth: true
            Layout.topMargin: 16
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            objectName: "confirmContent"
            text: root.content
            wrapMode: Text.Wrap
        }

        // As wide as the text above, so a long line in it wraps instead of running past the frame.
        Loader {
            Layout.fillWidth: true
            Layout.topMargin: 12
            active: root.extraInfo !== null
            sourceComponent: root.extraInfo
            visible: active
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 40
            spacing: 32

            PillButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 130
                color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.5)
                objectName: "confirmCancel"
                text: S.cancel

                onClicked: root.finish(false)
            }

            PillButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 130
                color: root.confirmColor
                objectName: "confirmOk"
                text: root.confirmText

                onClicked: root.finish(true)
            }
        }
    }
}
