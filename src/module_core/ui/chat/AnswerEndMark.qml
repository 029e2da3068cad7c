import QtQuick
import Mirelo.Constant

// How an answer ended before its end, inside its bubble: stopped by the user (quiet grey), or
// cut off or failed (a red mark), so no answer looks finished, or still coming, when it is not.
Row {
    id: root

    // "", "stopped", "interrupted" or "failed".
    property string ending
    readonly property bool failure: ending === "interrupted" || ending === "failed"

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
            font.pixelSize: 11
            text: root.failure ? "!" : "■"
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        color: root.failure ? "#FF8A80" : Theme.current.textSecondary
        font.pixelSize: 12
        text: ({
                "stopped": "已停止生成",
                "interrupted": "回答中断, 内容可能不完整",
                "failed": "回答失败"
            })[root.ending] || ""
    }
}
