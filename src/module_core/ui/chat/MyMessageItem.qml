import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// A question: the bubble, on the desktop the code and file it carried, and its time with the
// edit button and, once it was edited, the walk through its versions, beside the user's avatar
// on the right.
Item {
    id: root

    required property int index
    required property string key
    required property string text
    required property string time
    required property string code
    required property string fileName
    // Which version of the question is shown and how many there are.
    required property int branchIndex
    required property int branchCount
    property ChatBLoC chat
    property bool desktop: true
    property ListView list
    readonly property var profile: UserBLoC.user.value
    readonly property real columnWidth: width - 40 - 40 - 8 - 24
    readonly property bool answering: !!chat && chat.processing
    readonly property bool edited: !!chat && chat.editingKey === key

    // For the selection area: the position in the question at (x, y); none outside its text
    // unless `nearest`.
    function selectableAt(x, y, nearest) {
        const local = mapToItem(question, x, y);
        if (!nearest && !question.contains(local))
            return null;
        return {
            "block": 0,
            "position": question.positionAt(local.x, local.y),
            "link": ""
        };
    }

    function showSelection() {
        const range = list && list.selection ? list.selection.rangeOf(key) : null;
        if (range)
            question.select(range.fromPosition, range.toBlock < 0 ? question.length : range.toPosition);
        else
            question.deselect();
    }

    Accessible.name: "我: " + text
    Accessible.role: Accessible.ListItem
    implicitHeight: Math.max(avatar.height, column.implicitHeight)
    width: ListView.view ? ListView.view.width : 400
    Component.onCompleted: showSelection()

    UserAvatar {
        id: avatar

        anchors.right: parent.right
        anchors.rightMargin: 12
        avatar: root.profile ? (root.profile.avatar || "") : "qrc:/assets/images/ic_launcher.png"
        size: 40
    }

    Column {
        id: column

        anchors.right: avatar.left
        anchors.rightMargin: 8
        spacing: 4

        MessageBubble {
            anchors.right: parent.right
            border.color: Theme.current.icon
            // The question being edited in the composer is marked.
            border.width: root.edited ? 2 : 0
            color: Theme.current.primary
            objectName: "questionBubble"
            height: question.implicitHeight + 20
            squareCorner: Qt.BottomRightCorner
            width: Math.min(question.implicitWidth, root.columnWidth) + 24

            TextEdit {
                id: question

                x: 12
                y: 10
                color: Theme.current.textOnPrimary
                font.pixelSize: Theme.scaled(14)
                objectName: "questionText"
                activeFocusOnPress: false
                readOnly: true
                selectByMouse: false
                selectedTextColor: Theme.current.primary
                selectionColor: "white"
                text: root.text
                width: Math.min(implicitWidth, root.columnWidth)
                wrapMode: TextEdit.Wrap
            }
        }

        Text {
            anchors.right: parent.right
            color: Theme.current.textSecondary
            elide: Text.ElideRight
            font.family: ShippedFonts.code
            font.pixelSize: Theme.scaled(12)
            maximumLineCount: 3
            objectName: "questionCode"
            text: root.code.trim()
            visible: root.desktop && root.code !== ""
            width: Math.min(implicitWidth, 256)
            wrapMode: Text.Wrap

            TapHandler {
                onTapped: CodeDialogs.showCodePreviewerDialog(root, root.list.messages.codeBlockAt(root.index))
            }
        }

        Text {
            anchors.right: parent.right
            color: Theme.current.textSecondary
            elide: Text.ElideRight
            font.pixelSize: Theme.scaled(12)
            maximumLineCount: 3
            objectName: "questionFile"
            text: root.fileName
            visible: root.desktop && root.fileName !== ""
            width: Math.min(implicitWidth, root.columnWidth)
            wrapMode: Text.Wrap
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            VersionWalker {
                anchors.verticalCenter: parent.verticalCenter
                branchCount: root.branchCount
                branchIndex: root.branchIndex
                desktop: root.desktop
                locked: root.answering
                objectName: "questionVersions"

                onStepped: step => root.list.stepVersion(root.key, step)
            }

            // On the desktop it stands out while the pointer is over the question or the keyboard
            // is on it, and is faint otherwise; a phone shows it always.
            ChatIconButton {
                id: editButton

                anchors.verticalCenter: parent.verticalCenter
                enabled: !root.answering
                iconColor: Theme.current.icon
                iconPath: ChatIcons.edit
                iconSize: 14
                objectName: "editQuestion"
                opacity: !root.desktop || hover.hovered || visualFocus ? (enabled ? 1 : 0.4) : 0.3
                tip: "编辑"

                onClicked: root.chat.editQuestion(root.index)
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.textSecondary
                font.pixelSize: Theme.scaled(11)
                text: root.time
            }
        }
    }

    HoverHandler {
        id: hover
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
