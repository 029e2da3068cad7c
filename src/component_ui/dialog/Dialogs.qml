pragma Singleton
import QtQuick

// The kit's dialog operations. Each opens its dialog over the window of `context` (any item of
// that window, or a popup such as a drawer or a menu) and returns a Promise of the dialog's result.
QtObject {
    id: root

    readonly property Component confirmDialog: Component {
        ConfirmDialog {
        }
    }
    readonly property Component imagePickerSheet: Component {
        ImagePickerSheet {
        }
    }
    readonly property Component shortcutSheet: Component {
        ShortcutSheet {
        }
    }

    // Resolves to true (confirm), false (cancel) or undefined (dismissed). Options: title,
    // confirmText, confirmColor, extraInfo (a Component shown under the content).
    function showConfirmDialog(context, content, options) {
        const properties = Object.assign({
                "content": content
            }, options || {});
        return open(confirmDialog, context, properties);
    }

    // Resolves to the picked image as `{file: path}`, or undefined.
    function showImagePickerDialog(context, title) {
        return open(imagePickerSheet, context, {
                "title": title || ""
            });
    }

    // Resolves once the sheet of keyboard shortcuts has closed.
    function showShortcutSheet(context) {
        return open(shortcutSheet, context, {});
    }

    function open(component, context, properties) {
        return new Promise(resolve => {
            const dialog = component.createObject(hostOf(context), properties);
            if (!dialog) {
                console.warn("Dialogs: the dialog could not be made");
                resolve(undefined);
                return;
            }
            RootNavigator.dialogOpened(dialog);
            dialog.finished.connect(result => {
                    RootNavigator.dialogClosed(dialog);
                    resolve(result);
                    dialog.destroy();
                });
            dialog.open();
            if (!dialog.visible) {
                // No window to show it in: answer as dismissed rather than wait for ever.
                console.warn("Dialogs: no window to show the dialog in");
                RootNavigator.dialogClosed(dialog);
                resolve(undefined);
                dialog.destroy();
            }
        });
    }

    // The item a dialog hangs from: a popup (a drawer, a menu) is no item of its window, so its
    // dialogs hang from the item it lies over.
    function hostOf(context) {
        let host = context;
        while (host && !(host instanceof Item))
            host = host.parent;
        return host || context;
    }
}
