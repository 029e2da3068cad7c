import QtQuick
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// The desktop chat pane of one session (its holder comes from Chats.pane and ends with it).
Item {
    id: root

    required property ChatBLoC chat

    function openSettings() {
        SessionSettings.show(root, root.chat.session.value).then(result => {
                if (result)
                    root.chat.refreshSession(result[2], result[1], result[0]);
            });
    }

    // Copies the last code block of the newest answer that has one (the clipboard tells so).
    function copyLastCode() {
        const code = root.chat.newestAnswerCode();
        if (code !== "")
            MarkdownActions.copy(code);
    }

    Component.onDestruction: {
        Keymap.answering = false;
        Keymap.editing = false;
        Chats.close(chat);
    }

    // Esc stops the answer coming in here, or leaves the edit of a question.
    Binding {
        property: "answering"
        target: Keymap
        value: !!root.chat && root.chat.processing
        when: root.visible
    }
    Binding {
        property: "editing"
        target: Keymap
        value: !!root.chat && root.chat.editingKey !== ""
        when: root.visible
    }

    // The desktop's shortcuts for the chat shown.
    Connections {
        function onActivated(name) {
            if (!root.visible)
                return;
            if (name === "focusComposer")
                composer.input.forceActiveFocus(Qt.ShortcutFocusReason);
            else if (name === "stopAnswer" && root.chat.processing)
                root.chat.stopGenerate();
            else if (name === "cancelEdit" && root.chat.editingKey !== "")
                root.chat.cancelEdit();
            else if (name === "copyCode")
                root.copyLastCode();
            else if (name === "pageUp" || name === "pageDown")
                list.turnPage(name === "pageUp" ? -1 : 1);
        }

        target: Keymap
    }

    ChatShareMenu {
        id: shareMenu

        chat: root.chat
        desktop: true
        list: list
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.current.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ChatTitleBar {
            Layout.fillWidth: true
            chat: root.chat

            onSettingsRequested: root.openSettings()
            onShareRequested: button => shareMenu.popup(button, 0, button.height)
        }

        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true

            MessageList {
                id: list

                anchors.fill: parent
                chat: root.chat
                desktop: true
            }

            AttachmentPreview {
                anchors.bottom: parent.bottom
                anchors.margins: 12
                anchors.right: parent.right
                chat: root.chat
            }
        }

        PresetPanel {
            Layout.fillWidth: true
            chat: root.chat
        }

        KeyboardComposer {
            id: composer

            Layout.fillWidth: true
            chat: root.chat

            onSendRequested: text => root.chat.sendTextShowingProgress(text)
            onStopRequested: root.chat.stopGenerate()
        }
    }
}
