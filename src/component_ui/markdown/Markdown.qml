import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Mirelo.UI

// Markdown text rendered as a column of blocks in the dark answer style. A new `data` changes
// only the blocks that changed, so a growing answer stays as quick as a short one.
Item {
    id: root

    // The Markdown text. The name hides Item's list of children, which is therefore given
    // through `children` below. It is kept by the blocks model alone: a string property of its
    // own would copy every streamed line into the script heap, whose collections then come
    // more often the longer the answer.
    property alias data: blocksModel.markdown
    // Outer margin of every code block frame: an object with any of left, top, right, bottom.
    property var padding: ({})
    property bool scrollable: false
    property bool copyable: false
    // Build the blocks over the next frames instead of at once (a long answer scrolled into
    // view), with an estimated height until they stand. Read when the view is created.
    property bool deferred: false
    // Whether the blocks stand: at once unless deferred, then once all are built and laid out.
    readonly property bool built: blockView.item ? !deferred || blockView.item.laidOut : false
    readonly property int blockSpacing: 8
    readonly property MarkdownBlocks blocks: MarkdownBlocks {
        id: blocksModel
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
        const repeater = blockView.repeater;
        if (!repeater)
            return null;
        let index = 0;
        while (index < repeater.count - 1) {
            const item = repeater.itemAt(index);
            if (item && y < item.y + item.height + blockSpacing / 2)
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
        // Through the block, which is always in place: a far block's text is out of the scene
        // (taken out of its block), though it keeps its place in it.
        const inBlock = mapToItem(item, x, y);
        let localX = inBlock.x;
        let localY = inBlock.y;
        for (let part = text; part && part !== item; part = part.parent) {
            localX -= part.x;
            localY -= part.y;
        }
        if (!nearest && !text.contains(Qt.point(localX, localY)))
            return null;
        return {
            "block": index,
            "position": text.positionAt(localX, localY),
            "link": text.linkAt(localX, localY)
        };
    }

    function showSelectionIn(index) {
        const item = blockView.repeater ? blockView.repeater.itemAt(index) : null;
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

    function showSelection() {
        const count = blockView.repeater ? blockView.repeater.count : 0;
        for (let index = 0; index < count; ++index)
            showSelectionIn(index);
    }

    implicitWidth: 400
    // The column lays its blocks out when it is polished: until then the estimate stands.
    implicitHeight: built ? blockView.item.blocksHeight : blocks.estimatedHeight(width, blockSpacing, (padding.top || 0) + (padding.bottom || 0))
    onSelectionChanged: showSelection()
    children: [
        Loader {
            id: blockView

            readonly property Item repeater: item ? item.repeater : null

            anchors.fill: parent
            asynchronous: root.deferred
            onLoaded: {
                if (item.repeater.count === 0)
                    item.laidOut = true;
                root.showSelection();
            }

            sourceComponent: Flickable {
                id: flickable

                readonly property alias repeater: repeater
                readonly property real blocksHeight: column.implicitHeight
                // Deferred blocks come one by one; the estimate stands until the column has laid
                // out all of them (its height is of fewer blocks until then).
                property int blocksBuilt: 0
                property bool laidOut: false

                interactive: root.scrollable
                clip: root.scrollable
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: root.scrollable ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
                }

                // Blocks far outside the window keep their place but not their drawing. Their
                // content names its block by id, never as `parent`: it leaves the block meanwhile.
                BlockCuller {
                    column: column
                }

                Column {
                    id: column

                    width: flickable.width
                    spacing: root.blockSpacing

                    Repeater {
                        id: repeater

                        model: root.blocks
                        onItemAdded: index => {
                            if (++flickable.blocksBuilt === repeater.count && !flickable.laidOut) {
                                column.forceLayout();
                                flickable.laidOut = true;
                            }
                            root.showSelectionIn(index);
                        }
                        onItemRemoved: --flickable.blocksBuilt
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
                                    id: rule

                                    width: column.width
                                    height: 17

                                    // Named by id: the content leaves the block while culled.
                                    Rectangle {
                                        y: (rule.height - height) / 2
                                        width: rule.width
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
        }
    ]
}
