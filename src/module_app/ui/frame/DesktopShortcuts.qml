import QtQuick
import Mirelo.Core
import Mirelo.UI

// The desktop's keyboard shortcuts, all in this one place: one Shortcut per keymap entry. The
// frame-wide ones are served here; the others go to the screens through Keymap.activated. While
// a dialog is open its keys are its own: only the text size stays at hand.
Item {
    id: root

    readonly property var sizeKeys: ["textLarger", "textSmaller", "textReset"]

    // Whether the shortcut named `name` may act now.
    function allowed(name) {
        if (sizeKeys.includes(name))
            return true;
        if (RootNavigator.openForms > 0)
            return false;
        // One Esc, one meaning: stopping an answer comes before leaving an edit.
        if (name === "stopAnswer")
            return Keymap.answering;
        if (name === "cancelEdit")
            return Keymap.editing && !Keymap.answering;
        return true;
    }

    function serve(name) {
        switch (name) {
        case "settings":
            HomeHubBLoC.selectTab(3);
            break;
        case "textLarger":
            UserBLoC.stepTextScale(1);
            break;
        case "textSmaller":
            UserBLoC.stepTextScale(-1);
            break;
        case "textReset":
            UserBLoC.stepTextScale(0);
            break;
        case "shortcuts":
            Dialogs.showShortcutSheet(root);
            break;
        case "newChat":
        case "searchAll":
        case "previousChat":
        case "nextChat":
            HomeHubBLoC.selectTab(0); // these act on the chats, wherever the person was
            Keymap.activate(name);
            break;
        default:
            Keymap.activate(name);
        }
    }

    Repeater {
        model: Keymap.entries.filter(entry => !entry.handledByDialogs)

        Item {
            required property var modelData

            Shortcut {
                // Qt keeps a window's shortcuts from acting behind a modal dialog; the text
                // size is wanted in dialogs too.
                context: root.sizeKeys.includes(modelData.name) ? Qt.ApplicationShortcut : Qt.WindowShortcut
                enabled: root.allowed(modelData.name)
                sequence: modelData.sequences[0]
                sequences: modelData.sequences.slice(1)

                Component.onCompleted: Keymap.setKeyText(modelData.name, nativeText)
                onActivated: root.serve(modelData.name)
            }
        }
    }

    // Dialogs close on Esc by themselves; the sheet names the key all the same.
    Component.onCompleted: Keymap.setKeyText("closeDialog", "Esc")
    Component.onDestruction: ReservedKeys.active = false // the phone form has no shortcuts

    // The shortcuts' own keys win over a text field's editing keys (not Esc, which a menu or a
    // composition may need), except while a dialog has the keys.
    Binding {
        property: "sequences"
        target: ReservedKeys
        value: [].concat(...Keymap.entries.map(entry => entry.sequences)).filter(keys => typeof keys === "string" && keys !== "Esc")
    }
    Binding {
        property: "active"
        target: ReservedKeys
        value: RootNavigator.openForms === 0
    }
}
