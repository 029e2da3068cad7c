import QtQuick
import Mirelo.Core

// The pill of an answer's operations; it opens once the answer has more than 8 characters.
Rectangle {
    id: root

    property string answer
    property ChatBLoC chat
    property bool desktop: true
    property ListView list
    property string messageKey
    property int row
    readonly property bool shown: answer.length > 8
    readonly property string plainAnswer: answer.endsWith("\u258C") ? answer.slice(0, -1) : answer

    clip: true
    color: "#CC272A4E"
    height: 28
    objectName: "operationsBar"
    radius: height / 2
    visible: width > 0
    width: shown ? (desktop ? desktopRow.implicitWidth : mobileRow.implicitWidth) + 12 : 0

    Behavior on width  {
        NumberAnimation {
            duration: 320
            easing.type: Easing.OutCubic
        }
    }

    DesktopOperations {
        id: desktopRow

        anchors.centerIn: parent
        answer: root.plainAnswer
        chat: root.chat
        list: root.list
        messageKey: root.messageKey
        row: root.row
        visible: root.desktop
    }

    MobileOperations {
        id: mobileRow

        anchors.centerIn: parent
        answer: root.plainAnswer
        visible: !root.desktop
    }
}
