import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Mirelo.UI
import Mirelo.Core

// The conversation, newest at the bottom, built lazily. It follows a growing answer while the
// reader is at the newest message and stays where it is while the reader looks further back.
ListView {
    id: root

    required property ChatBLoC chat
    property bool desktop: true
    // Whether the newest message is in view; kept up to date by scrolling only.
    property bool atNewest: true
    // While the reader looks back: the message at the top of the view, counted from the oldest
    // (new messages arrive at the other end), and how far below its top the view begins.
    property int anchorFromOldest: -1
    property real anchorOffset: 0
    readonly property ChatMessages messages: ChatMessages {
        chat: root.chat
        window: root.Window.window
    }
    readonly property alias selection: selectionArea

    // The reader's own scrolling wins; where it ends decides what follows. Settled once the
    // layout has, by a timer that goes with the list (a call queued with Qt.callLater could
    // still run after the list is gone).
    function followNewest() {
        if (!moving)
            settle.start();
    }

    // The newest message at the bottom, with the margin below it. Measured on the newest item
    // itself: the list's origin and content height are guesses while messages far from the view
    // have never been built, and a long answer read back leaves them far off.
    function showNewest() {
        positionViewAtBeginning();
        const end = newestEnd();
        if (!isNaN(end))
            contentY = Math.max(contentY, end);
    }

    // Where the view starts when the newest message ends at its bottom; NaN while that message
    // is not built.
    function newestEnd() {
        const newest = itemAtIndex(0);
        return newest ? newest.y + newest.height + bottomMargin - height : NaN;
    }

    // The focus ring scrolled the view to a control the keyboard went to: the place is kept as
    // after the reader's own scrolling.
    function movedForKeyboard() {
        atNewest = atYEnd;
        if (!atNewest)
            rememberAnchor();
    }

    // Turns a page of the conversation back (`pages` -1) or on (1), from the keyboard.
    function turnPage(pages) {
        const top = originY - topMargin;
        const bottom = Math.max(top, originY + contentHeight + bottomMargin - height);
        contentY = Math.max(top, Math.min(bottom, contentY + pages * height * 0.9));
        movedForKeyboard();
    }

    // A grown answer laid out at once, between frames: laid out while the next frame is
    // prepared, it would have the window draw a second frame right after with nothing new.
    function settleNewest() {
        const newest = itemAtIndex(0);
        if (newest)
            LayoutSettler.settle(newest);
        forceLayout();
    }

    function rememberAnchor() {
        const item = itemAt(width / 2, contentY + 1);
        anchorFromOldest = item ? count - 1 - item.index : -1;
        anchorOffset = item ? contentY - item.y : 0;
    }

    // Messages arriving or growing below move what is above them; the view moves with it.
    function keepAnchor() {
        if (atNewest || moving || anchorFromOldest < 0)
            return;
        const item = itemAtIndex(count - 1 - anchorFromOldest);
        if (item)
            contentY = item.y + anchorOffset;
    }

    // A message asked for (a chosen search result) goes to the middle of the view (a tall one to
    // the top, where reading begins), is marked for a moment, and stays there while the messages
    // around it settle; the reader is then looking back. False when none is asked for.
    function showFocused() {
        const key = root.chat ? root.chat.focusedMessageId : "";
        // A page still being laid out has no height yet; its first height brings the list back.
        if (!key || height <= 0)
            return false;
        const row = root.messages.rowOf(key);
        root.chat.focusHandled();
        if (row < 0)
            return false;
        atNewest = false;
        forceLayout(); // rows inserted since the last layout must be in place first
        positionViewAtIndex(row, ListView.Center);
        const item = itemAtIndex(row);
        if (!item)
            return false;
        if (item.height > height - topMargin)
            contentY = item.y - topMargin;
        // The oldest messages cannot come down to the middle: the view stops at the first one.
        contentY = Math.max(contentY, originY - topMargin);
        // The message itself is the anchor, so it stays where it is put while others settle.
        anchorFromOldest = count - 1 - row;
        anchorOffset = contentY - item.y;
        focusMark.target = item;
        focusFade.restart();
        return true;
    }

    function removeKeyed(key) {
        root.chat.removeMessage(root.messages.rowOf(key));
    }

    // The menu of the message `item` shows, at (x, y) of that item.
    function openMenu(item, x, y) {
        messageMenu.openFor(item, x, y);
    }

    // Walks the versions of the message keyed `key`.
    function stepVersion(key, step) {
        root.chat.switchBranch(root.messages.rowOf(key), step);
    }

    // A screen reader reads the messages as the rows of one list.
    Accessible.name: "对话内容"
    Accessible.role: Accessible.List
    // Items are not reused: a reused item keeps its old message's height until the next layout,
    // the list places everything after it wrongly, and coming back to the newest message could
    // build every item in one frame.
    clip: true
    // No current message: the list's default highlight would otherwise chase the newest message
    // at a fixed speed, for hours when a long answer is built at its estimated height, and keep
    // the window drawing all the while.
    currentIndex: -1
    highlightFollowsCurrentItem: false
    model: messages
    objectName: "messageList"
    spacing: 4
    topMargin: 8
    bottomMargin: 8
    verticalLayoutDirection: ListView.BottomToTop
    ScrollBar.vertical: ScrollBar {
    }

    delegate: DelegateChooser {
        role: "fromMe"

        DelegateChoice {
            roleValue: true

            MyMessageItem {
                chat: root.chat
                desktop: root.desktop
                list: root
            }
        }

        DelegateChoice {
            roleValue: false

            BotMessageItem {
                chat: root.chat
                desktop: root.desktop
                list: root
            }
        }
    }

    onMovementEnded: {
        atNewest = atYEnd;
        if (!atNewest)
            rememberAnchor();
    }
    onMovementStarted: {
        if (!desktop)
            Qt.inputMethod.hide();
    }
    onContentHeightChanged: followNewest()
    onHeightChanged: {
        if (root.chat && root.chat.focusedMessageId)
            focusDelay.restart();
    }
    // Growing from the bottom moves the origin rather than the height.
    onOriginYChanged: followNewest()
    onCountChanged: followNewest()

    // Over the visible part of the list, not its content.
    MessageSelectionArea {
        id: selectionArea

        anchors.fill: parent
        list: root
        parent: root
        z: 1
    }

    // Wheel steps end where they are, like a drag that has come to rest.
    WheelScroller {
        anchors.fill: parent
        objectName: "wheelScroller"
        parent: root
        view: root
        z: 2

        onStepped: {
            root.atNewest = root.atYEnd;
            if (!root.atNewest)
                root.rememberAnchor();
        }
    }

    Component.onCompleted: focusDelay.start()

    MessageMenu {
        id: messageMenu

        chat: root.chat
        messages: root.messages
    }

    // Marks the message shown for a search result; lies under the items, in the content.
    Rectangle {
        id: focusMark

        property Item target: null

        color: "#33FFD54F"
        height: target ? target.height : 0
        objectName: "focusMark"
        opacity: 0
        parent: root.contentItem
        radius: 8
        width: root.width
        y: target ? target.y : 0
        z: -1

        SequentialAnimation on opacity  {
            id: focusFade

            running: false

            NumberAnimation {
                duration: 150
                to: 1
            }
            PauseAnimation {
                duration: 1200
            }
            NumberAnimation {
                duration: 600
                to: 0
            }
        }
    }

    Connections {
        function onDataChanged() {
            Qt.callLater(root.settleNewest);
        }

        target: root.messages
    }

    Connections {
        function onFocusedMessageChanged() {
            if (root.chat.focusedMessageId)
                focusDelay.restart();
        }
        // A short way down glides; from further back the view jumps, as the distance to the
        // newest message is not known until it is built.
        function onScrollToNewestRequested() {
            root.atNewest = true;
            root.forceLayout(); // the question just asked must be in place first
            const end = root.newestEnd();
            scrollAnimation.stop();
            if (isNaN(end) || Math.abs(end - root.contentY) > 2 * root.height) {
                root.showNewest();
                return;
            }
            scrollAnimation.from = root.contentY;
            scrollAnimation.to = end;
            scrollAnimation.restart();
        }

        target: root.chat
    }

    // The jump to a chosen message waits for the view to come to rest: a page still sliding in,
    // or rows still being laid out, lose the items the jump placed.
    Timer {
        id: focusDelay

        interval: 250

        onTriggered: root.showFocused()
    }

    Timer {
        id: settle

        interval: 0

        onTriggered: root.atNewest ? root.showNewest() : root.keepAnchor()
    }

    NumberAnimation {
        id: scrollAnimation

        duration: 100
        easing.type: Easing.OutCubic
        property: "contentY"
        target: root

        onFinished: root.showNewest()
    }
}
