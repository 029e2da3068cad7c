import QtQuick
import Qt.labs.qmlmodels
import Mirelo.UI
import Mirelo.Core

// A whole conversation for the share pages, oldest first, laid out in full (the chat's own list
// builds only what is in view). It tells where a page may end: between messages, or failing
// that between lines.
Column {
    id: root

    required property ChatBLoC chat

    // The tops of the messages and the bottom of the last.
    function messageBounds() {
        const bounds = [];
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i);
            if (item)
                bounds.push(item.y);
        }
        bounds.push(height);
        return bounds;
    }

    // Where each line of text ends, found from every text's line count and height.
    function lineBounds() {
        const bounds = [];
        const walk = item => {
            if (!item.visible)
                return;
            if (item.lineCount > 0 && item.contentHeight > 0) {
                const top = item.mapToItem(root, 0, 0).y;
                const step = item.contentHeight / item.lineCount;
                for (let line = 0; line <= item.lineCount; ++line)
                    bounds.push(top + line * step);
                return;
            }
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i]);
        };
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i);
            if (item)
                walk(item);
        }
        return bounds;
    }

    // Laid out away from the window, and measured by its texts: every block is drawn.
    BlockCuller.showsAll: true
    bottomPadding: 8
    objectName: "shareConversation"
    spacing: 4
    topPadding: 8

    ChatMessages {
        id: messages

        chat: root.chat
    }

    OldestFirst {
        id: ordered

        sourceModel: messages
    }

    Repeater {
        id: repeater

        model: ordered

        delegate: DelegateChooser {
            role: "fromMe"

            DelegateChoice {
                roleValue: true

                MyMessageItem {
                    desktop: false
                    width: root.width
                }
            }

            DelegateChoice {
                roleValue: false

                // Built whole before the pages are cut: an estimated height would cut the answer.
                BotMessageItem {
                    buildAtOnce: true
                    chat: root.chat
                    desktop: false
                    width: root.width
                }
            }
        }
    }
}
