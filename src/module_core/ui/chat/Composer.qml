import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core

// The mobile composer: dictation, a one-line question field, stop and suggestions.
Pane {
    id: root

    required property ChatBLoC chat
    property bool processing: chat ? chat.processing : false

    padding: 8

    background: Rectangle {
        color: Theme.current.surface
    }
    contentItem: RowLayout {
        spacing: 6

        ToolButton {
            icon.color: "transparent"
            icon.height: 28
            icon.source: "qrc:/assets/images/ic_mic.webp"
            icon.width: 28
            objectName: "micButton"

            // A dictated question is sent with its answer to be read aloud.
            onClicked: VoiceDialogs.dictate(root, text => {
                    root.chat.speechImmediately = true;
                    root.chat.sendText(text);
                })
        }

        TextField {
            id: field

            Layout.fillWidth: true
            color: Theme.current.text
            objectName: "composerInput"
            placeholderText: "输入您的问题"
            placeholderTextColor: Theme.current.textSecondary
            text: root.chat ? root.chat.inputController.text : ""

            background: Rectangle {
                color: Theme.current.textFieldFill
                radius: height / 2
            }

            onAccepted: root.chat.sendInput()
            onTextChanged: {
                if (root.chat && root.chat.inputController.text !== text)
                    root.chat.inputController.text = text;
            }
        }

        StopButton {
            visible: root.processing

            onClicked: root.chat.stopGenerate()
        }

        ChatIconButton {
            iconPath: ChatIcons.bubble
            objectName: "suggestButton"
            visible: root.chat && root.chat.showPresetMessage.value !== true

            onClicked: root.chat.setPresetMessageShown(true)
        }
    }
}
