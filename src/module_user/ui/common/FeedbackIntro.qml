import QtQuick
import Mirelo.Constant

// The feedback's opening words in a rounded box.
Rectangle {
    color: "#272A4E"
    implicitHeight: words.implicitHeight + 32
    radius: 8

    Text {
        id: words

        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.current.text
        font.pixelSize: Theme.bodySize
        lineHeight: 1.3
        text: "如果您有好的想法或者您发现我们的app存在不足之处, 请及时反馈, 您的声音很重要, 我们会聆听您的诉求, 感谢您的支持!"
        wrapMode: Text.Wrap
    }
}
