import QtQuick

// The logged-out call to log in: the login picture with its word on it.
Image {
    id: root

    fillMode: Image.PreserveAspectFit
    source: "qrc:/assets/images/bg_login.png"

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: Math.max(10, root.paintedHeight * 0.42)
        font.weight: Font.Medium
        text: "登录"
    }
}
