import QtQuick
import Mirelo.Core

// The pill of an answer's operations; it opens once the answer has more than 8 characters.
Rectangle {
    id: root

    // The answer's length so far (the bar opens past 8 characters) and a function giving its
    // text, read when an operation needs it: a streamed answer is not copied into the bar on
    // every line it grows by.
    property int answerLength: 0
    property var answerText: () => ""
    property ChatBLoC chat
    property bool desktop: true
    property bool favorite: false
    property ListView list
    property string messageKey
    property int row
    readonly property bool shown: answerLength > 8
    readonly property real openWidth: (desktop ? desktopRow.implicitWidth : mobileRow.implicitWidth) + 12
    // The icons show once the bar is open: while it opens they would lie beyond its edge, where
    // the software renderer leaves them painted.
    readonly property bool open: width >= openWidth

    clip: true
    color: "#CC272A4E"
    height: 28
    objectName: "operationsBar"
    radius: height / 2
    visible: width > 0
    width: shown ? openWidth : 0

    Behavior on width  {
        NumberAnimation {
            duration: 320
            easing.type: Easing.OutCubic
        }
    }

    DesktopOperations {
        id: desktopRow

        anchors.centerIn: parent
        answerText: root.answerText
        chat: root.chat
        favorite: root.favorite
        list: root.list
        messageKey: root.messageKey
        row: root.row
        opacity: root.open ? 1 : 0
        visible: root.desktop
    }

    MobileOperations {
        id: mobileRow

        anchors.centerIn: parent
        answerText: root.answerText
        chat: root.chat
        favorite: root.favorite
        row: root.row
        opacity: root.open ? 1 : 0
        visible: !root.desktop
    }
}
