pragma Singleton
import QtQuick
import QtQuick.Dialogs
import Mirelo.Framework
import Mirelo.UI

// The pick operations. Each asks for its permission, opens the system file dialog over the
// window of `context` and returns a Promise of what was picked, fitted within 512 by 512:
// `{file: path}` or undefined, or for several images a list of at most four. The same dialog
// also asks where to save a file.
// Where the platform has no native file dialog, Qt falls back to its own, which needs optional
// QML modules; opening it when they are missing crashes the program. So the fallback is
// loaded once beforehand, and when it cannot load the pick ends at once with a toast.
QtObject {
    id: root

    // Qt's own file dialog, tried before the first pick.
    property url fallbackDialog: "qrc:/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/FileDialog.qml"
    // The file dialog on show, or null.
    property FileDialog openDialog: null
    property var fallbackLoads: undefined // unknown until the first pick

    readonly property Component fileDialog: Component {
        FileDialog {
        }
    }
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
        if (root.fallbackLoads === undefined) {
            const probe = Qt.createComponent(root.fallbackDialog, Component.PreferSynchronous);
            root.fallbackLoads = probe.status === Component.Ready;
            if (!root.fallbackLoads)
                UiLog.w("文件选择窗口无法加载: " + probe.errorString());
            probe.destroy();
        }
        return root.fallbackLoads;
    }

    function chooseFiles(context, nameFilters, several, suggested) {
        if (!canOpenFileDialog()) {
            Toasts.show("无法打开文件选择窗口", true);
            return Promise.resolve([]);
        }
        return new Promise(resolve => {
            const properties = {
                "fileMode": suggested ? FileDialog.SaveFile : several ? FileDialog.OpenFiles : FileDialog.OpenFile,
                "nameFilters": nameFilters
            };
            if (suggested)
                properties.selectedFile = suggested;
            const dialog = fileDialog.createObject(context, properties);
            const finish = urls => {
                if (root.openDialog === dialog)
                    root.openDialog = null;
                resolve(urls);
                dialog.destroy();
            };
            dialog.accepted.connect(() => finish(several ? dialog.selectedFiles : [dialog.selectedFile]));
            dialog.rejected.connect(() => finish([]));
            root.openDialog = dialog;
            dialog.open();
        });
    }
}
