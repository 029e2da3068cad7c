import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// The mobile composer: the bar of a question being edited, then dictation, a one-line question
// field, stop and suggestions.
Pane {
    id: root

    required property ChatBLoC chat
    property bool processing: chat ? chat.processing : false

    // Leaves an edit as it was: Esc, or a phone's Back, from the field or the bar's button.
    function cancelEdit(event) {
        event.accepted = !!root.chat && root.chat.editingKey !== "";
        if (event.accepted)
            root.chat.cancelEdit();
    }

    padding: 8
    Keys.onBackPressed: event => cancelEdit(event)
    Keys.onEscapePressed: event => cancelEdit(event)

    background: Rectangle {
        color: Theme.current.surface
    }
    // A question taken back to be edited is typed into at once.
    Connections {
        function onInputFocusRequested() {
            field.forceActiveFocus();
        }

        target: root.chat
    }

    // With a hardware keyboard typing goes to the field as soon as the chat opens; a phone would
    // cover the chat with its keyboard instead.
    Timer {
        interval: 0
        running: Qt.platform.os !== "android" && Qt.platform.os !== "ios"

        onTriggered: field.forceActiveFocus()
    }

    contentItem: ColumnLayout {
        spacing: 6

        ComposerStrip {
            Layout.fillWidth: true
            shown: edit.editing

            EditBar {
                id: edit

                chat: root.chat
                objectName: "editBar"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            ImageButton {
                icon.source: "qrc:/assets/images/ic_mic.webp"
                iconSize: 28
                objectName: "micButton"
                text: "语音输入"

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
                Accessible.name: placeholderText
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
                tip: "试试下面的内容"
                visible: root.chat && root.chat.showPresetMessage.value !== true

                onClicked: root.chat.setPresetMessageShown(true)
            }
        }
    }
}
