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

    // A link the user activated that may be opened: http(s) or our own scheme.
    signal linkActivated(string url)

    function openLink(url) {
        if (MarkdownActions.isOpenableLink(url))
            root.linkActivated(url);
    }

    implicitWidth: 400
    implicitHeight: column.implicitHeight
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
                    model: root.blocks
                    delegate: DelegateChooser {
                        role: "blockType"

                        DelegateChoice {
                            roleValue: MarkdownBlockType.Code

                            MarkdownCodeBlock {
                                width: column.width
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
                                onLinkActivated: url => root.openLink(url)
                            }
                        }
                    }
                }
            }
        }
    ]
}
