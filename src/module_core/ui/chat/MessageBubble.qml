import QtQuick

// A rounded bubble with one square corner: the one nearest its sender.
Rectangle {
    id: root

    // Qt.TopLeftCorner or Qt.BottomRightCorner.
    property int squareCorner: Qt.TopLeftCorner

    radius: 12

    Rectangle {
        anchors.bottom: root.squareCorner === Qt.BottomRightCorner ? parent.bottom : undefined
        anchors.left: root.squareCorner === Qt.TopLeftCorner ? parent.left : undefined
        anchors.right: root.squareCorner === Qt.BottomRightCorner ? parent.right : undefined
        anchors.top: root.squareCorner === Qt.TopLeftCorner ? parent.top : undefined
        color: root.color
        height: root.radius
        width: root.radius
    }
}
