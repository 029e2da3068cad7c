import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// A settings row: icon, title and a forward arrow; rounded 8, with the list-tile colour on
// phones and no background on desktops.
ItemDelegate {
    id: root

    required property url iconSource
    required property string title

    signal tapped

    Accessible.name: title
    // A row standing alone (not in a list that takes the focus for its rows) is a Tab stop.
    focusPolicy: Qt.StrongFocus
    implicitHeight: Math.max(56, contentItem.implicitHeight + topPadding + bottomPadding)

    background: Rectangle {
        color: Theme.mobile ? Theme.current.listTile : (root.hovered ? "#0FFFFFFF" : "transparent")
        radius: Theme.current.listTileRadius
    }

    contentItem: Row {
        spacing: 12

        Image {
            anchors.verticalCenter: parent.verticalCenter
            height: 24
            source: root.iconSource
            sourceSize: Qt.size(48, 48)
            width: 24
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            font.weight: Font.Medium
            text: root.title
            width: root.availableWidth - 24 - 12 - arrow.width - 12
        }

        Text {
            id: arrow

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.current.textSecondary
            font.pixelSize: Theme.scaled(18)
            text: "›"
        }
    }

    onClicked: tapped()
}
