import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Mirelo.UI

// Markdown text rendered as a column of blocks in the dark answer style. A new `data` changes
// only the blocks that changed, so a growing answer stays as quick as a short one.
Item {
    id: root

    // The Markdown text. The name hides Item's list of children, which is therefore given
    // through `children` below.
    property string data
    // Outer margin of every code block frame: an object with any of left, top, right, bottom.
    property var padding: ({})
    property bool scrollable: false
    property bool copyable: false
    readonly property MarkdownBlocks blocks: MarkdownBlocks {
        markdown: root.data
    }

    // The part of the text shown selected: {fromBlock, fromPosition, toBlock, toPosition},
    // positions in the blocks' rendered text, a toBlock of -1 reaching the end; null for none.
    property var selection: null
    // Selection colours: the highlight and the text on it.
    property color selectionColor: "#7aa2f7"
    property color selectedTextColor: "#10131a"

    // A link the user activated that may be opened: http(s) or our own scheme.
    signal linkActivated(string url)

    function openLink(url) {
        if (MarkdownActions.isOpenableLink(url))
            root.linkActivated(url);
    }

    // The block under (x, y) and the position in its text there, with the link there if any:
    // {block, position, link}. Outside the text null, unless `nearest`, which takes the closest
    // block and position instead.
    function pointAt(x, y, nearest) {
        if (!nearest && (x < 0 || y < 0 || x > width || y > height))
            return null;
        let index = 0;
        while (index < repeater.count - 1) {
            const item = repeater.itemAt(index);
            if (item && y < item.y + item.height + column.spacing / 2)
                break;
            ++index;
        }
        const item = repeater.itemAt(index);
        if (!item)
            return null;
        const text = item.textItem || null;
        if (!text)
            return nearest ? {
                "block": index,
                "position": 0,
                "link": ""
            } : null;
        const local = mapToItem(text, x, y);
        if (!nearest && !text.contains(Qt.point(local.x, local.y)))
            return null;
        return {
            "block": index,
            "position": text.positionAt(local.x, local.y),
            "link": text.linkAt(local.x, local.y)
        };
    }

    function showSelectionIn(index) {
        const item = repeater.itemAt(index);
        const text = item ? item.textItem || null : null;
        if (!text)
            return;
        const range = selection;
        const covered = range && index >= range.fromBlock && (range.toBlock < 0 || index <= range.toBlock);
        if (!covered) {
            text.deselect();
            return;
        }
        const start = index === range.fromBlock ? range.fromPosition : 0;
        const end = index === range.toBlock ? range.toPosition : text.length;
        text.select(start, end);
    }

    implicitWidth: 400
    implicitHeight: column.implicitHeight
    onSelectionChanged: {
        for (let index = 0; index < repeater.count; ++index)
            showSelectionIn(index);
    }
    children: [
        Flickable {
            id: flickable

            anchors.fill: parent
            interactive: root.scrollable
            clip: root.scrollable
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: root.scrollable ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            Column {
                id: column

                width: flickable.width
                spacing: 8

                Repeater {
                    id: repeater

                    model: root.blocks
                    onItemAdded: index => root.showSelectionIn(index)
                    delegate: DelegateChooser {
                        role: "blockType"

                        DelegateChoice {
                            roleValue: MarkdownBlockType.Code

                            MarkdownCodeBlock {
                                width: column.width
                                selectionColor: root.selectionColor
                                selectedTextColor: root.selectedTextColor
                                copyable: root.copyable
                                padding: root.padding
                            }
                        }

                        DelegateChoice {
                            roleValue: MarkdownBlockType.Rule

                            Item {
                                width: column.width
                                height: 17

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width
                                    height: 1
                                    color: "#4a4f5a"
                                }
                            }
                        }

                        DelegateChoice {
                            MarkdownTextBlock {
                                width: column.width
                                selectionColor: root.selectionColor
                                selectedTextColor: root.selectedTextColor
                                onLinkActivated: url => root.openLink(url)
                            }
                        }
                    }
                }
            }
        }
    ]
}
