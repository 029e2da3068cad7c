import QtQuick

// The mobile form of the application frame.
Rectangle {
    objectName: "MireloMobileApp"
    color: "#1E1E2E"

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 20
        text: "Mirelo · 移动版"
    }
}
