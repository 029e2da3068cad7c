import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// The application bar of mobile pages: the back button, the title and the actions.
ToolBar {
    id: root

    property string title
    property bool centerTitle: Theme.current.appBarCentreTitle
    property color backgroundColor: Theme.current.appBar
    property color titleColor: Theme.current.text
    property bool automaticallyImplyLeading: true
    default property alias actions: actionRow.data

    implicitHeight: 56

    background: Rectangle {
        color: root.backgroundColor
    }

    Back {
        id: back

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: root.automaticallyImplyLeading
    }

    Text {
        anchors.left: root.centerTitle ? undefined : (back.visible ? back.right : parent.left)
        anchors.leftMargin: 12
        anchors.horizontalCenter: root.centerTitle ? parent.horizontalCenter : undefined
        anchors.verticalCenter: parent.verticalCenter
        color: root.titleColor
        elide: Text.ElideRight
        font.pixelSize: Theme.scaled(16)
        font.weight: Font.Medium
        text: root.title
    }

    Row {
        id: actionRow

        anchors.right: parent.right
        // Clear of the edge, and of a dialog frame's rounded corner.
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
