import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Index

// The input bar pinned to the bottom of the mobile index: finishing the input opens a new chat
// with the text as its first message and clears the field; a dictated question opens one whose
// answer is read aloud.
Item {
    id: root

    required property IndexBLoC bloc

    implicitHeight: 96

    // Top corners rounded 40: a rounded bar whose lower corners are covered by a plain one.
    Rectangle {
        anchors.fill: parent
        color: Theme.current.surface
        radius: 40
    }
    Rectangle {
        anchors.bottom: parent.bottom
        color: Theme.current.surface
        height: parent.height / 2
        width: parent.width
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 24
        border.color: Theme.current.primary
        color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.2)
        radius: height / 2

        Image {
            id: aiVoice

            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -4
            height: 28
            source: "qrc:/assets/images/ic_ai_voice.png"
            sourceSize: Qt.size(56, 56)
            width: 28
        }

        TextField {
            id: field

            Accessible.name: placeholderText
            anchors.left: aiVoice.right
            anchors.leftMargin: 8
            anchors.right: voiceButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.current.text
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.Medium
            horizontalAlignment: TextInput.AlignHCenter
            objectName: "quickStartField"
            placeholderText: "输入内容, 开始与AI对话"
            placeholderTextColor: "white"
            text: root.bloc.quickStartText.text

            background: Item {
            }

            onAccepted: {
                IndexLinks.launchChat(text);
                root.bloc.quickStartText.text = "";
            }
            onTextEdited: root.bloc.quickStartText.text = text
        }

        AbstractButton {
            id: voiceButton

            Accessible.name: "语音输入"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            height: 32
            objectName: "quickStartVoice"
            width: 32

            contentItem: Image {
                source: "qrc:/assets/images/ic_record_voice.png"
                sourceSize: Qt.size(64, 64)
            }

            onClicked: VoiceDialogs.dictate(root, text => IndexLinks.launchChat(text, undefined, true))
        }
    }
}
