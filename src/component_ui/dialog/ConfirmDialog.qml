import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The confirmation dialog: title, content, an optional extra view, and cancel / confirm pills.
// It finishes with true (confirm), false (cancel) or no result (dismissed).
DialogForm {
    id: root

    property string content
    property string title: S.tips
    property string confirmText: S.ok
    property color confirmColor: Theme.current.primary
    property Component extraInfo: null

    maximumWidth: 100000 // no size limit

    Column {
        padding: 24
        width: Math.min(340, implicitWidth)

        Text {
            color: "white"
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: root.title
            width: Math.min(implicitWidth, 340 - 48)
            wrapMode: Text.Wrap
        }

        Text {
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            objectName: "confirmContent"
            text: root.content
            topPadding: 16
            width: Math.min(implicitWidth, 340 - 48)
            wrapMode: Text.Wrap
        }

        Item {
            height: extra.active ? extra.height + 12 : 0
            width: extra.width

            Loader {
                id: extra

                active: root.extraInfo !== null
                sourceComponent: root.extraInfo
                y: 12
            }
        }

        Row {
            spacing: 32
            topPadding: 40

            PillButton {
                color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.5)
                objectName: "confirmCancel"
                text: S.cancel
                width: 130

                onClicked: root.finish(false)
            }

            PillButton {
                color: root.confirmColor
                objectName: "confirmOk"
                text: root.confirmText
                width: 130

                onClicked: root.finish(true)
            }
        }
    }
}
