import QtQuick
import Mirelo.Constant

// How an answer ended before its end, inside its bubble: stopped by the user (quiet grey), or
// broken off (a red mark, with what went wrong when known), so no answer looks finished, or
// still coming, when it is not.
Row {
    id: root

    // "", "stopped" or "interrupted".
    property string ending
    // What went wrong, as the user was told; may be empty.
    property string reason
    readonly property bool failure: ending === "interrupted"

    // The widest the mark may be; a long reason wraps.
    property real maximumWidth: 400

    objectName: "answerEndMark"
    spacing: 6
    visible: ending !== ""

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        color: root.failure ? Theme.current.error : Theme.current.textSecondary
        height: 16
        radius: 8
        width: 16

        Text {
            anchors.centerIn: parent
            color: "white"
            font.bold: true
            font.pixelSize: Theme.scaled(11)
            text: root.failure ? "!" : "■"
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        color: root.failure ? "#FF8A80" : Theme.current.textSecondary
        font.pixelSize: Theme.scaled(12)
        text: root.failure ? (root.reason !== "" ? "回答中断: " + root.reason : "回答中断, 内容可能不完整") : "已停止生成"
        width: Math.min(implicitWidth, root.maximumWidth - 22)
        wrapMode: Text.Wrap
    }
}
