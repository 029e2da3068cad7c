pragma Singleton
import QtQuick
import Mirelo.Framework
import Mirelo.UI

// The pick operations. Each asks for its permission, opens the system file dialog over the
// window of `context` and returns a Promise of what was picked, fitted within 512 by 512:
// `{file: path}` or undefined, or for several images a list of at most four. The same dialog
// also asks where to save a file.
// Windows and macOS always have a native file dialog. Elsewhere the program shows its own, in its
// theme and language, opening at the home folder and able to take several files; it needs an
// optional QML module (folder listing), so it is loaded once beforehand, and when it cannot load
// the pick ends at once with a toast.
QtObject {
    id: root

    readonly property bool nativeDialogs: Qt.platform.os === "windows" || Qt.platform.os === "osx"
    // The program's own file dialog.
    property url dialogSource: Qt.resolvedUrl("FilePicker.qml")
    // The file dialog on show, or null.
    property var openDialog: null
    property var dialogLoads: undefined // unknown until the first pick
    property Component ownDialog: null

    // Named by address: the module behind it is large and only Windows and macOS use it.
    readonly property url nativeDialogSource: Qt.resolvedUrl("NativeFileDialog.qml")
    readonly property var imageFilters: ["图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]

    function pickImage(context) {
        if (!MediaPicker.allowGallery())
            return Promise.resolve(undefined);
        return chooseFiles(context, imageFilters, false).then(urls => urls.length ? MediaPicker.deliver(urls[0]) : undefined);
    }

    // Desktops have no camera to call on: the photo is chosen from the files as well.
    function takePhoto(context) {
        if (!MediaPicker.allowCamera())
            return Promise.resolve(undefined);
        return chooseFiles(context, imageFilters, false).then(urls => urls.length ? MediaPicker.deliver(urls[0]) : undefined);
    }

    function pickMultiImage(context) {
        if (!MediaPicker.allowGallery())
            return Promise.resolve([]);
        return chooseFiles(context, imageFilters, true).then(urls => MediaPicker.deliverMany(urls));
    }

    // One file of the given name filters, as its URL, or undefined.
    function pickFile(context, nameFilters) {
        return chooseFiles(context, nameFilters, false).then(urls => urls.length ? urls[0] : undefined);
    }

    // A file to write, offered first as `suggested` (a file URL); its URL, or undefined.
    function pickSaveFile(context, nameFilters, suggested) {
        return chooseFiles(context, nameFilters, false, suggested).then(urls => urls.length ? urls[0] : undefined);
    }

    function canOpenFileDialog() {
        if (root.nativeDialogs)
            return true;
        if (root.dialogLoads === undefined) {
            const probe = Qt.createComponent(root.dialogSource, Component.PreferSynchronous);
            root.dialogLoads = probe.status === Component.Ready;
            if (root.dialogLoads)
                root.ownDialog = probe;
            else
                UiLog.w("文件选择窗口无法加载: " + probe.errorString());
        }
        return root.dialogLoads;
    }

    function openNative(context, nameFilters, several, suggested, finish) {
        const properties = {
            "currentFolder": FilePickerPaths.startFolder(suggested || ""),
            "mode": suggested ? "save" : several ? "several" : "open",
            "nameFilters": nameFilters
        };
        if (suggested)
            properties.selectedFile = suggested;
        const dialog = Qt.createComponent(root.nativeDialogSource).createObject(context, properties);
        dialog.accepted.connect(() => finish(dialog, several ? dialog.selectedFiles : [dialog.selectedFile]));
        dialog.rejected.connect(() => finish(dialog, []));
        return dialog;
    }

    // Over the whole window, whatever sheet or dialog asked for it, so it scrolls and takes keys.
    function openOwn(context, nameFilters, several, suggested, finish) {
        const dialog = ownDialog.createObject(context.Window.window ? context.Window.window.contentItem : context, {
                "mode": suggested ? "save" : several ? "several" : "open",
                "nameFilters": nameFilters,
                "suggested": suggested || ""
            });
        dialog.finished.connect(urls => finish(dialog, urls));
        return dialog;
    }

    function chooseFiles(context, nameFilters, several, suggested) {
        if (!canOpenFileDialog()) {
            Toasts.show("无法打开文件选择窗口", true);
            return Promise.resolve([]);
        }
        return new Promise(resolve => {
            const finish = (dialog, urls) => {
                if (root.openDialog === dialog)
                    root.openDialog = null;
                resolve(urls);
                dialog.destroy();
            };
            const dialog = (root.nativeDialogs ? openNative : openOwn)(context, nameFilters, several, suggested, finish);
            root.openDialog = dialog;
            dialog.open();
        });
    }
}
