import QtQuick
import Mirelo.Framework

// The modal loading overlay: blocks input and shows the loading placeholder with its text.
Rectangle {
    id: root

    anchors.fill: parent
    color: "#99000000"
    visible: LoadingOverlay.visible
    z: 1000

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        anchors.centerIn: parent
        spacing: 12

        Loader {
            // Made when first needed, and gone (with its animation) while hidden.
            active: root.visible
            anchors.horizontalCenter: parent.horizontalCenter
            source: StateDefaults.loadingPlaceholder
        }

        Text {
            objectName: "loadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.pixelSize: 16
            // Empty while hidden: laying out its Chinese text at start would load the CJK
            // font before the window's first frame, which shows no text.
            text: root.visible ? LoadingOverlay.text : ""
        }
    }
}
