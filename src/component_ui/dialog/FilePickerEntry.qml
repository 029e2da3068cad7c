import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// One entry of the file picker: a folder or a file with its size and date, beside the name in a
// wide picker and under it in a narrow one so they never overprint. A tick marks chosen files.
ItemDelegate {
    id: root

    required property string fileName
    required property url fileUrl
    required property bool fileIsDir
    required property var fileModified
    required property var fileSize
    property bool chosen: false
    property bool several: false
    property bool narrow: false

    signal activated

    function sizeText(bytes) {
        if (bytes < 1024)
            return bytes + " B";
        if (bytes < 1024 * 1024)
            return (bytes / 1024).toFixed(1) + " KB";
        return (bytes / 1024 / 1024).toFixed(1) + " MB";
    }

    highlighted: chosen
    implicitHeight: narrow ? 52 : 40
    objectName: "entry:" + fileName
    // Drawn by the content below; named so a screen reader reads the entry.
    text: fileName
    padding: 8

    background: Rectangle {
        color: root.chosen ? Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.45) : root.hovered ? Theme.current.secondaryContainer : "transparent"
        radius: 6
    }

    contentItem: Item {
        Text {
            id: mark

            anchors.verticalCenter: parent.verticalCenter
            color: root.fileIsDir ? Theme.current.icon : Theme.current.text
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            text: root.fileIsDir ? "▸" : root.chosen ? "✓" : root.several ? "○" : "·"
            width: 24
        }

        Text {
            id: name

            anchors.left: mark.right
            anchors.leftMargin: 8
            anchors.right: root.narrow ? parent.right : details.left
            anchors.rightMargin: 8
            color: Theme.current.text
            elide: Text.ElideMiddle
            font.pixelSize: Theme.bodySize
            text: root.fileName
            y: root.narrow ? 2 : (parent.height - height) / 2
        }

        Text {
            id: details

            color: Theme.current.textSecondary
            font.pixelSize: Theme.labelSmallSize
            horizontalAlignment: root.narrow ? Text.AlignLeft : Text.AlignRight
            text: (root.fileIsDir ? "" : root.sizeText(root.fileSize) + "    ") + Qt.formatDateTime(root.fileModified, "yyyy-MM-dd hh:mm")
            width: root.narrow ? parent.width - name.x : 220
            x: root.narrow ? name.x : parent.width - width
            y: root.narrow ? name.y + name.height + 2 : (parent.height - height) / 2
        }
    }

    onDoubleClicked: activated()
}
