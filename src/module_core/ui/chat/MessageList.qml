import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Mirelo.Core

// The conversation, newest at the bottom, built lazily. It follows a growing answer while the
// reader is at the newest message and stays where it is while the reader looks further back.
ListView {
    id: root

    required property ChatBLoC chat
    property bool desktop: true
    // Whether the newest message is in view; kept up to date by scrolling only.
    property bool atNewest: true
    readonly property ChatMessages messages: ChatMessages {
        chat: root.chat
    }

    function followNewest() {
        if (root.atNewest)
            Qt.callLater(root.positionViewAtBeginning);
    }

    function removeKeyed(key) {
        root.chat.removeMessage(root.messages.rowOf(key));
    }

    clip: true
    model: messages
    reuseItems: true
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

    onMovementEnded: atNewest = atYEnd
    onMovementStarted: {
        if (!desktop)
            Qt.inputMethod.hide();
    }
    onContentHeightChanged: followNewest()
    // Growing from the bottom moves the origin rather than the height.
    onOriginYChanged: followNewest()
    onCountChanged: followNewest()

    Connections {
        function onScrollToNewestRequested() {
            root.atNewest = true;
            scrollAnimation.from = root.contentY;
            scrollAnimation.to = root.originY + root.contentHeight - root.height + root.bottomMargin;
            scrollAnimation.restart();
        }

        target: root.chat
    }

    NumberAnimation {
        id: scrollAnimation

        duration: 100
        easing.type: Easing.OutCubic
        property: "contentY"
        target: root

        onFinished: root.positionViewAtBeginning()
    }
}
