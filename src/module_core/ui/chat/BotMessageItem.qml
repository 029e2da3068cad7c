import QtQuick
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// An answer: the assistant's avatar, the Markdown bubble with its operations bar over the top
// right corner, and its time with, when it was asked again, the walk through its versions.
Item {
    id: root

    required property int index
    required property string key
    // The row's roles; its text goes to the Markdown view through `feed`, not as a string here.
    required property var model
    required property string time
    // "", or how the answer ended early: "stopped" or "interrupted"; and what went wrong.
    required property string ending
    required property string endReason
    // Which version of the answer is shown and how many there are.
    required property int branchIndex
    required property int branchCount
    // Whether the answer is among the favourites (its star shows it).
    required property bool favorite
    property ChatBLoC chat
    property bool desktop: true
    property ListView list
    // A long answer is built over several frames, unless it is wanted whole at once (a
    // picture of the chat is taken of it).
    property bool buildAtOnce: false
    readonly property real columnWidth: width - 12 - 40 - 8 - 40
    // The newest answer while the service still writes it.
    readonly property bool streaming: !!chat && chat.processing && index === 0

    // For the selection area: the text point at (x, y), none on the operations or (unless
    // `nearest`) outside the text.
    function selectableAt(x, y, nearest) {
        const onOperations = mapToItem(operations, x, y);
        if (!nearest && operations.contains(onOperations))
            return null;
        const local = mapToItem(markdown, x, y);
        return markdown.pointAt(local.x, local.y, nearest);
    }

    function showSelection() {
        markdown.selection = list && list.selection ? list.selection.rangeOf(key) : null;
    }

    // Who speaks and what was said; a screen reader hears an answer once, when it is whole,
    // not at every line the service adds.
    Accessible.description: ending === "stopped" ? "已停止生成" : ending === "interrupted" ? "回答中断" : ""
    Accessible.name: "Mirelo: " + (streaming ? "正在回答" : MarkdownActions.plainText(feed.text))
    Accessible.role: Accessible.ListItem
    implicitHeight: Math.max(avatar.height, column.implicitHeight + operations.height / 2)
    width: ListView.view ? ListView.view.width : 400
    Component.onCompleted: showSelection()

    MarkdownRowFeed {
        id: feed

        blocks: markdown.blocks
        row: root.model
    }

    RoundImage {
        id: avatar

        height: 40
        objectName: "answerAvatar"
        sourceSize.width: 80
        wanted: ChatIcons.picture(root.chat ? root.chat.avatar : "")
        width: 40
        x: 12
    }

    OperationsBar {
        id: operations

        // Drawn over the bubble; declared first so the keyboard reaches it before the walker
        // below the answer.
        z: 1
        anchors.right: column.right
        anchors.rightMargin: 8
        answerLength: feed.length
        // The text as written, without the cursor of an answer still coming in.
        answerText: () => {
            const text = feed.text;
            return text.endsWith("\u258C") ? text.slice(0, -1) : text;
        }
        chat: root.chat
        desktop: root.desktop
        favorite: root.favorite
        list: root.list
        messageKey: root.key
        row: root.index
    }

    Column {
        id: column

        anchors.left: avatar.right
        anchors.leftMargin: 8
        spacing: 4
        y: operations.height / 2

        MessageBubble {
            id: bubble

            color: Theme.current.surfaceVariant
            height: markdown.implicitHeight + 16 + (endMark.visible ? endMark.height + 8 : 0)
            squareCorner: Qt.TopLeftCorner
            width: root.columnWidth

            Markdown {
                id: markdown

                Accessible.ignored: root.streaming
                copyable: true
                // A long answer coming into view is built over several frames, not in one.
                deferred: !root.buildAtOnce && feed.length > 800
                objectName: "answerMarkdown"
                padding: ({
                        "top": 8,
                        "bottom": 8
                    })
                width: parent.width - 24
                x: 12
                y: 8

                onLinkActivated: url => LinkOpener.open(url)
            }

            AnswerEndMark {
                id: endMark

                ending: root.ending
                maximumWidth: parent.width - 24
                reason: root.endReason
                x: 12
                y: markdown.y + markdown.implicitHeight + 4
            }
        }

        Row {
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.textSecondary
                font.pixelSize: Theme.scaled(11)
                text: root.time
            }

            VersionWalker {
                anchors.verticalCenter: parent.verticalCenter
                branchCount: root.branchCount
                branchIndex: root.branchIndex
                desktop: root.desktop
                locked: !!root.chat && root.chat.processing
                objectName: "answerVersions"

                onStepped: step => root.list.stepVersion(root.key, step)
            }
        }
    }

    MessageHold {
        message: root
    }

    Connections {
        function onSelectionMoved() {
            root.showSelection();
        }

        target: root.list ? root.list.selection : null
    }
}
