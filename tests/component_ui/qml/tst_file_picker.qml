import QtQuick
import QtTest
import Mirelo.UI

// The program's own file dialog, driven with the mouse: it opens at home (or at the folder of
// the file to save), speaks Chinese, lists only what the filter lets through, takes several
// pictures in the order they were ticked, keeps size and date clear of the name when narrow,
// and delivers owner-only copies of the pictures.
Item {
    id: root

    height: 700
    width: 1000

    TestCase {
        id: test

        property int folders: 0

        function entry(name) {
            let found = null;
            tryVerify(() => (found = findChild(root.Window.window.contentItem, "entry:" + name)) !== null, 3000, "no entry " + name);
            return found;
        }

        function picker() {
            tryVerify(() => Pickers.openDialog !== null && Pickers.openDialog.opened, 5000, "no file dialog on show");
            return Pickers.openDialog;
        }

        function settle(promise) {
            const state = {
                "settled": false,
                "result": undefined
            };
            promise.then(value => {
                    state.result = value;
                    state.settled = true;
                });
            return state;
        }

        function cleanup() {
            if (Pickers.openDialog)
                Pickers.openDialog.reject();
            tryVerify(() => Pickers.openDialog === null);
            root.width = 1000;
        }

        function test_severalPicturesInTheOrderTicked() {
            const folder = "pictures-" + (++folders);
            pickerFiles.makeFolder(folder, {
                    "wide.png": "40x20",
                    "tall.png": "20x40",
                    "square.png": "30x30",
                    "notes.txt": "text"
                });
            const state = settle(Pickers.pickMultiImage(root));
            const dialog = picker();
            compare(String(dialog.folder), String(pickerFiles.home()));
            compare(findChild(dialog.contentItem, "filePickerCancel").text, "取消");
            // The path begins at home, as people know it.
            const path = findChild(dialog.contentItem, "folderPath");
            compare(path.model.map(crumb => crumb.name), ["主目录"]);
            mouseClick(entry(folder));
            tryVerify(() => String(dialog.folder).endsWith("/" + folder));
            compare(path.model.map(crumb => crumb.name), ["主目录", folder]);
            mouseClick(entry("tall.png"));
            mouseClick(entry("wide.png"));
            verify(findChild(dialog.contentItem, "entry:notes.txt") === null, "the filter let a text file through");
            const accept = findChild(dialog.contentItem, "filePickerAccept");
            compare(accept.text, "打开 (2)");
            mouseClick(accept);
            tryVerify(() => state.settled);
            compare(state.result.length, 2);
            compare(pickerFiles.imageSize(state.result[0].file), Qt.size(20, 40));
            compare(pickerFiles.imageSize(state.result[1].file), Qt.size(40, 20));
            verify(pickerFiles.isPrivateCopy(state.result[0].file));
            verify(pickerFiles.isPrivateCopy(state.result[1].file));
        }

        // Saving: the dialog opens in the suggested file's folder with its name, and a name
        // that tries to leave the folder keeps only its last part.
        function test_saveInTheSuggestedFolder_data() {
            return [{
                    "tag": "suggested name",
                    "typed": "",
                    "saved": "chat.png"
                }, {
                    "tag": "typed name",
                    "typed": "mine.png",
                    "saved": "mine.png"
                }, {
                    "tag": "name leaving the folder",
                    "typed": "../../elsewhere.png",
                    "saved": "elsewhere.png"
                }];
        }

        function test_saveInTheSuggestedFolder(data) {
            const folder = pickerFiles.makeFolder("exports-" + (++folders), {});
            const state = settle(Pickers.pickSaveFile(root, ["PNG (*.png)"], folder + "/chat.png"));
            const dialog = picker();
            compare(String(dialog.folder), String(folder));
            const name = findChild(dialog.contentItem, "filePickerName");
            compare(name.text, "chat.png");
            if (data.typed)
                name.text = data.typed;
            mouseClick(findChild(dialog.contentItem, "filePickerAccept"));
            tryVerify(() => state.settled);
            compare(String(state.result), folder + "/" + data.saved);
        }

        // Size and date stand beside the name in a wide dialog and under it in a narrow one;
        // they never overprint it.
        function test_entryTextsDoNotOverlap_data() {
            return [{
                    "tag": "wide",
                    "width": 1000
                }, {
                    "tag": "narrow",
                    "width": 380
                }];
        }

        function test_entryTextsDoNotOverlap(data) {
            root.width = data.width;
            const folder = "long-" + (++folders);
            pickerFiles.makeFolder(folder, {
                    "a-picture-with-a-very-long-name-that-needs-the-whole-row.png": "10x10"
                });
            settle(Pickers.pickImage(root));
            const dialog = picker();
            mouseClick(entry(folder));
            const row = entry("a-picture-with-a-very-long-name-that-needs-the-whole-row.png");
            tryVerify(() => row.width > 0);
            const texts = [];
            for (let i = 0; i < row.contentItem.children.length; ++i) {
                const child = row.contentItem.children[i];
                if (child.text !== undefined && child.text.length > 1)
                    texts.push(child);
            }
            compare(texts.length, 2);
            const a = texts[0].mapToItem(row, 0, 0), b = texts[1].mapToItem(row, 0, 0);
            const apart = a.x + texts[0].width <= b.x || b.x + texts[1].width <= a.x || a.y + texts[0].height <= b.y || b.y + texts[1].height <= a.y;
            verify(apart, "name and details overlap");
            verify(dialog.width <= root.width);
        }

        name: "FilePicker"
        when: windowShown
    }
}
