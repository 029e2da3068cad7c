pragma Singleton
import QtQuick

// The kit's dialog operations. Each opens its dialog over the window of `context` (any item of
// that window) and returns a Promise of the dialog's result.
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

    function open(component, context, properties) {
        return new Promise(resolve => {
            const dialog = component.createObject(context, properties);
            RootNavigator.dialogOpened(dialog);
            dialog.finished.connect(result => {
                    RootNavigator.dialogClosed(dialog);
                    resolve(result);
                    dialog.destroy();
                });
            dialog.open();
        });
    }
}
