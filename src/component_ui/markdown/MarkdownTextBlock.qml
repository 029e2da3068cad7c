import QtQuick
import Mirelo.Constant
import Mirelo.UI

// A block of rich text: paragraphs at 14 pt, headings larger and bold, quotes behind a bar.
// Its content names the block by id, never as `parent`: the view takes the content out of the
// block while it is far outside the window.
Item {
    id: block

    required property int blockType
    required property string richText
    required property int level
    readonly property bool isQuote: blockType === MarkdownBlockType.Quote
    readonly property bool isHeading: blockType === MarkdownBlockType.Heading
    // The text the selection of the Markdown view marks.
    readonly property alias textItem: label
    property alias selectionColor: label.selectionColor
    property alias selectedTextColor: label.selectedTextColor

    signal linkActivated(string url)

    implicitHeight: label.implicitHeight

    Rectangle {
        visible: block.isQuote
        width: 3
        height: block.height
        radius: 1.5
        color: "#5c6370"
    }

    // Read-only and never focused: the chat's selection area marks its text.
    TextEdit {
        id: label

        objectName: "markdownText"
        readOnly: true
        selectByMouse: false
        activeFocusOnPress: false
        x: block.isQuote ? 12 : 0
        width: block.width - x
        text: block.richText
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        color: block.isQuote ? "#aab1bd" : "#e8e8ea"
        font.pointSize: (block.isHeading ? [14, 22, 19, 17, 15.5, 14.5, 14][block.level] : 14) * Theme.textScale
        font.bold: block.isHeading
        onLinkActivated: url => block.linkActivated(url)

        HoverHandler {
            cursorShape: label.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
