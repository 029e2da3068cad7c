import QtQuick
import QtTest
import Mirelo.Framework
import Mirelo.UI

// Every pick operation and the picker sheet's two choices open a file dialog offscreen and end
// with nothing when it is cancelled; where no file dialog can load, they end at once with a red
// toast instead of opening one (which crashed the program).
Item {
    id: root

    height: 800
    width: 1280

    TestCase {
        id: test

        readonly property url installedDialog: Pickers.dialogSource

        // Starts a pick; the state says when it ended and with what.
        function start(operation) {
            const state = {
                "settled": false,
                "result": "unset"
            };
            let promise;
            if (operation === "sheet camera" || operation === "sheet gallery") {
                promise = Dialogs.showImagePickerDialog(root, "更换头像");
                let choice = null;
                tryVerify(() => (choice = findChild(root.Window.window.contentItem, operation === "sheet camera" ? "pickCamera" : "pickGallery")) !== null);
                tryVerify(() => RootNavigator.openDialogs.length === 1 && RootNavigator.openDialogs[0].opened);
                mouseClick(choice);
            } else if (operation === "pickFile") {
                promise = Pickers.pickFile(root, ["文本 (*.txt)"]);
            } else {
                promise = Pickers[operation](root);
            }
            promise.then(value => {
                    state.result = value;
                    state.settled = true;
                });
            return state;
        }

        function nothing(value) {
            return value === undefined || (Array.isArray(value) && value.length === 0);
        }

        function init() {
            Pickers.dialogSource = installedDialog;
            Pickers.dialogLoads = undefined;
        }

        function cleanup() {
            init();
            tryVerify(() => RootNavigator.openDialogs.length === 0);
        }

        function test_pick_data() {
            return ["pickImage", "takePhoto", "pickMultiImage", "pickFile", "sheet camera", "sheet gallery"].map(operation => ({
                            "tag": operation,
                            "operation": operation
                        }));
        }

        function test_pick(data) {
            const state = start(data.operation);
            tryVerify(() => Pickers.openDialog !== null && Pickers.openDialog.visible, 5000, "no file dialog on show");
            Pickers.openDialog.reject();
            tryVerify(() => state.settled);
            verify(nothing(state.result), "cancelled pick gave " + state.result);
            compare(Pickers.openDialog, null);
        }

        function test_pick_without_file_dialog_data() {
            return test_pick_data();
        }

        function test_pick_without_file_dialog(data) {
            Pickers.dialogSource = Qt.resolvedUrl("MissingModuleDialog.qml");
            Pickers.dialogLoads = undefined;
            const state = start(data.operation);
            tryVerify(() => state.settled);
            verify(nothing(state.result), "gave " + state.result);
            compare(Pickers.openDialog, null);
            compare(Toasts.text, "无法打开文件选择窗口");
            verify(Toasts.red);
        }

        name: "Pickers"
        when: windowShown
    }
}
