import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The desktop composer: the bar of a question being edited, the quote bar, then the question
// field with its buttons for stopping, suggestions, code, a text file and sending.
Pane {
    id: root

    required property ChatBLoC chat
    property bool processing: chat ? chat.processing : false
    readonly property alias input: field.input

    signal sendRequested(string text)
    signal stopRequested

    function attachCode() {
        const pending = chat.attachment.value;
        CodeDialogs.showCodeEditorDialog(root, pending && pending.code ? pending.code : null).then(block => {
                if (block)
                    root.chat.addCode(block.language ?? 0, block.code || "");
            });
    }

    padding: 8

    background: Rectangle {
        color: "#14FFFFFF"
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

        ComposerStrip {
            Layout.fillWidth: true
            shown: !!quote.quoted

            QuoteBar {
                id: quote

                chat: root.chat
                objectName: "quoteBar"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            ComposerInput {
                id: field

                Layout.fillWidth: true
                chat: root.chat
                processing: root.processing

                onSubmitted: text => root.sendRequested(text)
            }

            StopButton {
                visible: root.processing

                onClicked: root.stopRequested()
            }

            ChatIconButton {
                iconPath: ChatIcons.compass
                objectName: "suggestButton"
                tip: "建议问题"
                visible: root.chat && root.chat.showPresetMessage.value !== true

                onClicked: root.chat.setPresetMessageShown(true)
            }

            ChatIconButton {
                objectName: "codeButton"
                tip: "代码"

                onClicked: root.attachCode()

                contentItem: Image {
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/assets/fonts/ic_code.svg"
                    sourceSize: Qt.size(24, 24)
                }
            }

            ChatIconButton {
                iconPath: ChatIcons.folder
                objectName: "fileButton"
                tip: "文件"

                onClicked: Pickers.pickFile(root, ["文本 (*.txt)"]).then(picked => {
                        if (picked)
                            root.chat.addFile(Chats.localPath(picked));
                    })
            }

            ChatIconButton {
                enabled: !root.processing
                iconPath: ChatIcons.send
                objectName: "sendButton"
                tip: "发送"

                background: Rectangle {
                    color: Theme.current.primary
                    radius: 8
                }

                onClicked: root.sendRequested(field.input.text)
            }
        }
    }
}
