pragma Singleton
import QtQuick

// The kit's dialog operations. Each opens its dialog over the window of `context` (any item of
// that window, or a popup such as a drawer or a menu) and returns a Promise of the dialog's result.
// The dialogs are named by address and loaded when one first opens: as types of this file they
// would load, with the modules they use, wherever the kit is imported, the start's first frame
// included.
QtObject {
    id: root

    readonly property url confirmDialog: Qt.resolvedUrl("ConfirmDialog.qml")
    readonly property url imagePickerSheet: Qt.resolvedUrl("ImagePickerSheet.qml")
    readonly property url shortcutSheet: Qt.resolvedUrl("ShortcutSheet.qml")
    property var loaded: ({})

    // The component behind `source`, made once.
    function componentAt(source) {
        const key = source.toString();
        if (!loaded[key])
            loaded[key] = Qt.createComponent(source);
        return loaded[key];
    }

    // Resolves to true (confirm), false (cancel) or undefined (dismissed). Options: title,
    // confirmText, confirmColor, extraInfo (a Component shown under the content).
    function showConfirmDialog(context, content, options) {
        const properties = Object.assign({
                "content": content
            }, options || {});
        return open(componentAt(confirmDialog), context, properties);
    }

    // Resolves to the picked image as `{file: path}`, or undefined.
    function showImagePickerDialog(context, title) {
        return open(componentAt(imagePickerSheet), context, {
                "title": title || ""
            });
    }

    // Resolves once the sheet of keyboard shortcuts has closed.
    function showShortcutSheet(context) {
        return open(componentAt(shortcutSheet), context, {});
    }

    function open(component, context, properties) {
        return new Promise(resolve => {
            const dialog = component.createObject(hostOf(context), properties);
            if (!dialog) {
                console.warn("Dialogs: the dialog could not be made: " + component.errorString());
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
