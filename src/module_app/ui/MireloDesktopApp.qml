import QtQuick

// The desktop form of the application frame.
Rectangle {
    objectName: "MireloDesktopApp"
    color: "#1E1E2E"

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 20
        text: "Mirelo · 桌面版"
    }
}
