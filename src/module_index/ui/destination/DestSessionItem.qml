import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// One desktop list row: avatar with the message count, title, time and the last exchange.
ItemDelegate {
    id: root

    required property int index
    required property real sessionId
    required property string title
    required property string formattedTime
    required property string countText
    required property bool hasMessage
    required property string lastSend
    required property string lastReceive
    required property string avatar
    required property bool selected

    signal contextMenuRequested(point point)

    Accessible.description: lastSend
    Accessible.name: title
    leftPadding: 12
    rightPadding: 12

    background: Rectangle {
        color: root.selected ? "#1FFFFFFF" : (root.hovered ? "#0AFFFFFF" : "transparent")
        radius: 8
    }
    contentItem: Column {
        spacing: 0

        Row {
            spacing: 10
            width: parent.width

            NumberBadge {
                borderColor: root.selected ? "#45474A" : Theme.current.secondaryContainer
                text: root.countText

                Rectangle {
                    color: "#61000000"
                    height: 36
                    radius: 18
                    width: 36

                    RoundImage {
                        anchors.fill: parent
                        objectName: "sessionAvatar"
                        sourceSize: Qt.size(72, 72)
                        wanted: root.avatar
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.text
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySize
                fontSizeMode: Text.HorizontalFit
                maximumLineCount: 1
                minimumPixelSize: 12
                text: root.title
                width: parent.width - 36 - time.width - 20
            }
            Text {
                id: time

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.textSecondary
                font.pixelSize: Theme.labelSmallSize
                text: root.formattedTime
            }
        }
        Item {
            height: 6
            visible: root.hasMessage
            width: 1
        }
        SummaryLine {
            text: "我: " + root.lastSend
            visible: root.lastSend !== ""
        }
        SummaryLine {
            text: "🤖: " + root.lastReceive
            visible: root.lastReceive !== ""
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton

        onTapped: eventPoint => root.contextMenuRequested(eventPoint.position)
    }

    component SummaryLine: Text {
        color: Theme.current.textSecondary
        elide: Text.ElideRight
        font.pixelSize: Theme.bodySmallSize
        maximumLineCount: 1
        width: parent.width
    }
}
