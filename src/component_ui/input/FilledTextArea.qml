import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The kit's multi-line text field: filled like FilledField, growing with its text up to
// `maximumLines` lines and scrolling beyond.
ScrollView {
    id: root

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias area: area
    property int maximumLines: 8
    // What a screen reader calls the field; its placeholder unless it shows none.
    property string accessibleName: placeholderText

    readonly property real lineHeight: metrics.lineSpacing

    clip: true
    implicitHeight: Math.min(area.implicitHeight, maximumLines * lineHeight + area.topPadding + area.bottomPadding)

    background: FieldFrame {
        focused: area.activeFocus
    }

    TextArea {
        id: area

        Accessible.name: root.accessibleName
        color: Theme.current.text
        padding: 12
        placeholderTextColor: Theme.current.textSecondary
        selectedTextColor: Theme.current.text
        selectionColor: Theme.current.selection
        wrapMode: TextArea.Wrap

        FontMetrics {
            id: metrics

            font: area.font
        }
    }
}
