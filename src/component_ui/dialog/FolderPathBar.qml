import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// Where the file picker is: an up button, a home button and the folders from the top down to
// the current one, each of which can be chosen. The deepest folders stay in view.
Rectangle {
    id: root

    property url folder
    readonly property var crumbs: FilePickerPaths.foldersAlong(folder)

    signal folderChosen(url folder)

    color: Theme.current.textFieldFill
    implicitHeight: 36
    radius: 8

    Row {
        id: buttons

        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        PathBarButton {
            enabled: String(FilePickerPaths.parentOf(root.folder)) !== ""
            objectName: "folderUp"
            text: "↑"

            onClicked: root.folderChosen(FilePickerPaths.parentOf(root.folder))
        }

        PathBarButton {
            objectName: "folderHome"
            text: "⌂"

            onClicked: root.folderChosen(FilePickerPaths.startFolder(""))
        }
    }

    ListView {
        id: path

        anchors.bottom: parent.bottom
        anchors.left: buttons.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: parent.top
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.crumbs
        objectName: "folderPath"
        orientation: ListView.Horizontal
        spacing: 0

        delegate: Row {
            required property var modelData
            required property int index

            height: path.height

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.textSecondary
                text: "›"
                visible: index > 0
                width: visible ? 12 : 0
                horizontalAlignment: Text.AlignHCenter
            }

            PathBarButton {
                anchors.verticalCenter: parent.verticalCenter
                current: index === root.crumbs.length - 1
                text: modelData.name

                onClicked: root.folderChosen(modelData.url)
            }
        }

        onCountChanged: positionViewAtEnd()
        onWidthChanged: positionViewAtEnd()
    }
}
