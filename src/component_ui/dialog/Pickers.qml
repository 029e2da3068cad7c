pragma Singleton
import QtQuick
import QtQuick.Dialogs
import Mirelo.UI

// The pick operations. Each asks for its permission, opens the system file dialog over the
// window of `context` and returns a Promise of what was picked, fitted within 512 by 512:
// `{file: path}` or undefined, or for several images a list of at most four.
QtObject {
    id: root

    readonly property Component fileDialog: Component {
        FileDialog {
            nameFilters: ["图片 (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]
        }
    }

    function pickImage(context) {
        if (!MediaPicker.allowGallery())
            return Promise.resolve(undefined);
        return chooseFiles(context, false).then(urls => urls.length ? MediaPicker.deliver(urls[0]) : undefined);
    }

    // Desktops have no camera to call on: the photo is chosen from the files as well.
    function takePhoto(context) {
        if (!MediaPicker.allowCamera())
            return Promise.resolve(undefined);
        return chooseFiles(context, false).then(urls => urls.length ? MediaPicker.deliver(urls[0]) : undefined);
    }

    function pickMultiImage(context) {
        if (!MediaPicker.allowGallery())
            return Promise.resolve([]);
        return chooseFiles(context, true).then(urls => MediaPicker.deliverMany(urls));
    }

    function chooseFiles(context, several) {
        return new Promise(resolve => {
            const dialog = fileDialog.createObject(context, {
                    "fileMode": several ? FileDialog.OpenFiles : FileDialog.OpenFile
                });
            dialog.accepted.connect(() => {
                    resolve(several ? dialog.selectedFiles : [dialog.selectedFile]);
                    dialog.destroy();
                });
            dialog.rejected.connect(() => {
                    resolve([]);
                    dialog.destroy();
                });
            dialog.open();
        });
    }
}
