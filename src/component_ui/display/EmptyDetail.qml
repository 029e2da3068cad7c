import QtQuick

// The empty detail pane: the empty-state picture, 256 px wide, centred.
Item {
    Image {
        anchors.centerIn: parent
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/ph_empty.png"
        sourceSize.width: 512
        width: 256
    }
}
