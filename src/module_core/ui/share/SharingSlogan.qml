import QtQuick
import Mirelo.Constant

// The application's slogan on share cards and posters: its name, the line about talking with a
// landmark AI, and the invitation to start.
Column {
    readonly property color pink: "#C867A0"

    spacing: 4

    Text {
        color: parent.pink
        font.pixelSize: 28
        font.weight: Font.ExtraBold
        text: S.app_name
    }

    Text {
        color: parent.pink
        font.bold: true
        font.pixelSize: Theme.bodySize
        text: "与划时代的人工智能对话"
    }

    Text {
        color: "white"
        font.pixelSize: 24
        font.weight: Font.ExtraBold
        lineHeight: 1.1
        text: "即可体验" + S.app_name + "\n开启与AI对话之旅!"
    }
}
