import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Index

// The favourite answers, newest first: each row the answer's first lines, its chat's title and
// its time, with a button taking it out of the favourites; a text says when there are none. From
// the keyboard the list is one stop of Tab: Up and Down go from row to row, Enter or Space opens
// the current one, Delete removes it.
FocusScope {
    id: root

    required property FavoritesBLoC bloc
    readonly property alias count: list.count

    // The favourite at `row` was chosen to be opened.
    signal chosen(int row)

    // The current row, kept within the rows (a removal may leave the index past the end for a
    // moment).
    function currentRow() {
        return Math.min(list.currentIndex, list.count - 1);
    }

    function removeCurrent() {
        if (currentRow() >= 0)
            bloc.remove(currentRow());
    }

    function openCurrent() {
        if (currentRow() >= 0)
            chosen(currentRow());
    }

    ListView {
        id: list

        Accessible.name: "收藏列表"
        Accessible.role: Accessible.List
        activeFocusOnTab: true
        anchors.fill: parent
        bottomMargin: 12
        clip: true
        currentIndex: count > 0 ? 0 : -1
        focus: true
        highlightMoveDuration: 0
        keyNavigationEnabled: true
        model: root.bloc.favorites
        objectName: "favoritesList"
        spacing: 8
        topMargin: 4

        ScrollBar.vertical: ScrollBar {
        }

        Keys.onDeletePressed: root.removeCurrent()
        Keys.onEnterPressed: root.openCurrent()
        Keys.onReturnPressed: root.openCurrent()
        Keys.onSpacePressed: root.openCurrent()
        onCountChanged: {
            if (currentIndex >= count)
                currentIndex = count - 1;
            else if (currentIndex < 0 && count > 0)
                currentIndex = 0;
        }

        delegate: ItemDelegate {
            id: row

            required property bool chatGone
            required property string excerpt
            required property int index
            required property string time
            required property string title
            readonly property string chatName: chatGone ? "对话已删除" : (title || "未命名会话")

            Accessible.description: chatName + " · " + time
            Accessible.name: "收藏: " + excerpt
            focusPolicy: Qt.NoFocus // the list takes the focus, not each row
            objectName: "favoriteRow"
            width: ListView.view.width - 24
            x: 12

            background: Rectangle {
                border.color: row.ListView.isCurrentItem && list.activeFocus ? Theme.current.primary : "transparent"
                border.width: 1
                color: row.hovered || row.pressed ? "#2AFFFFFF" : "#14FFFFFF"
                radius: 8
            }
            contentItem: Item {
                implicitHeight: column.implicitHeight

                Column {
                    id: column

                    spacing: 6
                    width: parent.width - removeButton.width - 8

                    Text {
                        color: Theme.current.text
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySize
                        maximumLineCount: 3
                        objectName: "favoriteExcerpt"
                        text: row.excerpt
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Text {
                        color: row.chatGone ? "#FF8A80" : Theme.current.textSecondary
                        elide: Text.ElideRight
                        font.pixelSize: Theme.scaled(12)
                        text: row.chatName + " · " + row.time
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                }

                ChatIconButton {
                    id: removeButton

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.NoFocus // Delete on the list does it from the keyboard
                    iconColor: ChatIcons.favoriteColor
                    iconPath: ChatIcons.favorite
                    iconSize: 18
                    objectName: "removeFavorite"
                    shortcut: ""
                    tip: "取消收藏"

                    onClicked: root.bloc.remove(row.index)
                }
            }

            onClicked: {
                list.currentIndex = index;
                root.chosen(index);
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        visible: list.count === 0
        width: root.width - 48
        y: 48

        Text {
            Accessible.name: text
            Accessible.role: Accessible.StaticText
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            horizontalAlignment: Text.AlignHCenter
            objectName: "favoritesEmpty"
            text: "还没有收藏的回答"
            width: parent.width
        }

        Text {
            color: Theme.current.textSecondary
            font.pixelSize: Theme.scaled(12)
            horizontalAlignment: Text.AlignHCenter
            text: "点回答上的「收藏」, 它就会出现在这里"
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
