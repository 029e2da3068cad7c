import QtQuick
import Mirelo.Constant
import Mirelo.UI

// A fenced code block in its frame: a header bar that may carry "复制代码", then the code,
// highlighted as it grows and whether or not its closing fence ever arrives.
Item {
    id: frame

    required property string code
    required property string language
    required property bool closed
    required property string highlighted
    property bool copyable: false
    // Outer margin: an object with any of left, top, right, bottom.
    property var padding: ({})
    readonly property real marginLeft: padding.left || 0
    readonly property real marginTop: padding.top || 0
    readonly property real marginRight: padding.right || 0
    readonly property real marginBottom: padding.bottom || 0
    // The text the selection of the Markdown view marks.
    readonly property alias textItem: body
    property alias selectionColor: body.selectionColor
    property alias selectedTextColor: body.selectedTextColor

    implicitHeight: marginTop + box.height + marginBottom

    Rectangle {
        id: box

        x: frame.marginLeft
        y: frame.marginTop
        width: frame.width - frame.marginLeft - frame.marginRight
        height: bar.height + body.implicitHeight
        radius: 8
        color: "#292c33"

        // A darker strip with round top corners: a rounded rectangle cut off at the bar's foot.
        Item {
            id: bar

            width: parent.width
            height: 32
            clip: true

            Rectangle {
                width: parent.width
                height: parent.height + radius
                radius: 8
                color: "#26000000"
            }

            MarkdownCopyButton {
                objectName: "copyCodeButton"
                visible: frame.copyable
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                onClicked: MarkdownActions.copy(frame.code)
            }
        }

        FontMetrics {
            id: spaceMetrics

            font: body.font
        }

        TextEdit {
            id: body

            readOnly: true
            selectByMouse: false
            activeFocusOnPress: false
            objectName: "codeText"
            y: bar.height
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            text: frame.highlighted !== "" ? frame.highlighted : frame.code
            textFormat: frame.highlighted !== "" ? TextEdit.RichText : TextEdit.PlainText
            // A tab is four spaces wide, as the hanging indentation of wrapped lines counts it.
            tabStopDistance: 4 * spaceMetrics.advanceWidth(" ")
            wrapMode: TextEdit.Wrap
            color: "#f8f8f2"
            font.family: "Fira Sans"
            font.pointSize: 14 * Theme.textScale
        }
    }
}
