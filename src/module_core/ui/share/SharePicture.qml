import QtQuick

// A captured picture for the share pages, as wide as the card shows it. Pages may end anywhere
// in it.
Image {
    function messageBounds() {
        return [];
    }

    function lineBounds() {
        return [];
    }

    fillMode: Image.PreserveAspectFit
    height: status === Image.Ready ? width * implicitHeight / Math.max(1, implicitWidth) : 0
    objectName: "conversationPicture"
}
