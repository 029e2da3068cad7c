import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Mirelo.Constant
import Mirelo.Index

// The results of the search over every chat: a heading per chat, under it the matching lines
// with the match marked. Choosing a line hands over the session to open at that message. From the
// keyboard the list is one stop of Tab: Up and Down go from line to line over the headings, and
// Enter or Space opens the current one.
ListView {
    id: root

    required property ChatSearchBLoC search

    // The session (a map) to open; the chat already knows the message to show.
    signal sessionChosen(var session)

    // Text of the stored message as plain text inside styled text.
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    function isHit(row) {
        return row >= 0 && row < count && search.results.get(row).isGroup === false;
    }

    // Makes the next line `step` (1 or -1) from the current row current, if there is one.
    function moveCurrent(step) {
        for (let row = currentIndex + step; row >= 0 && row < count; row += step) {
            if (isHit(row)) {
                currentIndex = row;
                positionViewAtIndex(row, ListView.Contain);
                return;
            }
        }
    }

    function choose(row) {
        const session = search.choose(row);
        if (session.id !== undefined)
            sessionChosen(session);
    }

    Accessible.name: "搜索结果"
    Accessible.role: Accessible.List
    activeFocusOnTab: true
    bottomMargin: 12
    clip: true
    currentIndex: -1
    keyNavigationEnabled: false // the current row skips the headings
    model: search.results
    objectName: "chatSearchResults"
    ScrollBar.vertical: ScrollBar {
    }

    Keys.onDownPressed: moveCurrent(1)
    Keys.onEnterPressed: choose(currentIndex)
    Keys.onReturnPressed: choose(currentIndex)
    Keys.onSpacePressed: choose(currentIndex)
    Keys.onUpPressed: moveCurrent(-1)
    onActiveFocusChanged: {
        if (activeFocus && !isHit(currentIndex)) {
            currentIndex = -1;
            moveCurrent(1);
        }
    }
    onCountChanged: {
        if (!isHit(currentIndex))
            currentIndex = -1;
    }

    delegate: DelegateChooser {
        role: "isGroup"

        DelegateChoice {
            roleValue: true

            // The chat's title, and its last question to tell apart chats of the same title.
            Text {
                required property string lastQuestion
                required property string title

                bottomPadding: 4
                color: Theme.current.text
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: Theme.bodySize
                leftPadding: 12
                objectName: "searchGroupHeading"
                rightPadding: 12
                text: title + (lastQuestion ? "<font color=\"#8AFFFFFF\"> · " + root.escaped(lastQuestion) + "</font>" : "")
                textFormat: Text.StyledText
                topPadding: 12
                width: ListView.view.width
            }
        }

        DelegateChoice {
            roleValue: false

            ItemDelegate {
                id: hit

                required property string after
                required property bool fromMe
                required property int index
                required property string match
                required property string before

                Accessible.name: (fromMe ? "我: " : "🤖: ") + before + match + after
                focusPolicy: Qt.NoFocus // the list takes the focus, not each line
                objectName: "searchHit"
                width: ListView.view.width

                background: Rectangle {
                    color: hit.hovered || hit.pressed || (hit.ListView.isCurrentItem && root.activeFocus) ? "#1FFFFFFF" : "transparent"
                    radius: 6
                }
                contentItem: Text {
                    color: "#CCFFFFFF"
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodySize - 1
                    maximumLineCount: 2
                    text: (hit.fromMe ? "我: " : "🤖: ") + root.escaped(hit.before) + "<font color=\"#FFD54F\"><b>" + root.escaped(hit.match) + "</b></font>" + root.escaped(hit.after)
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                }

                onClicked: root.choose(index)
            }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#8AFFFFFF"
        font.pixelSize: Theme.bodySize
        objectName: "searchEmpty"
        parent: root
        text: "没有找到相关内容"
        visible: root.search.finished && root.count === 0
        y: 24
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        height: 32
        parent: root
        running: visible
        visible: root.search.searching && root.count === 0
        width: 32
        y: 24
    }
}
