import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Mirelo.Constant
import Mirelo.UI

// The program's own file dialog, in its theme and language: a path bar, the folder's entries
// and, at the bottom, the kind of file, the name to save under and the two buttons. It opens at
// the user's home folder (or the suggested file's folder when saving) and, for several files,
// keeps them in the order they were ticked. Finishes with a list of file URLs, empty when
// cancelled.
Popup {
    id: root

    // What the picker is for: "open" one file, "several" files, or "save" one.
    property string mode: "open"
    // Name filters as "label (*.a *.b)".
    property var nameFilters: []
    // When saving: the file offered first (a file URL).
    property url suggested
    property url folder: FilePickerPaths.startFolder(suggested)
    // The chosen files, in the order they were chosen.
    property var chosen: []
    property var result: []
    readonly property bool narrow: width < 520
    readonly property var globs: FilePickerPaths.globsOf(nameFilters[filterBox.currentIndex] || "")

    signal finished(var result)

    function isChosen(url) {
        return chosen.some(other => String(other) === String(url));
    }

    function choose(url) {
        const key = String(url);
        if (mode !== "several")
            chosen = [url];
        else if (isChosen(url))
            chosen = chosen.filter(other => String(other) !== key);
        else
            chosen = chosen.concat([url]);
        if (mode === "save")
            nameField.text = FilePickerPaths.fileNameOf(url);
    }

    function openFolder(url) {
        folder = url;
        if (mode !== "save")
            chosen = [];
    }

    // The dialog's own "accept" (open or save).
    function accept() {
        if (mode === "save") {
            const name = nameField.text.trim();
            if (!name)
                return;
            result = [FilePickerPaths.fileIn(folder, name)];
        } else {
            if (chosen.length === 0)
                return;
            result = chosen;
        }
        close();
    }

    function reject() {
        result = [];
        close();
    }

    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape
    focus: true
    height: parent ? Math.min(560, parent.height - 32) : 480
    modal: true
    objectName: "filePicker"
    padding: 16
    parent: Overlay.overlay
    width: parent ? Math.min(760, parent.width - 32) : 640

    Overlay.modal: Rectangle {
        color: "#80000000"
    }

    background: Rectangle {
        border.color: Theme.current.textFieldBorder
        color: Theme.current.surfaceVariant
        radius: 12
    }

    contentItem: ColumnLayout {
        spacing: 12

        Text {
            color: Theme.current.text
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.DemiBold
            text: root.mode === "save" ? "保存文件" : root.mode === "several" ? "选择文件 (可多选)" : "选择文件"
        }

        FolderPathBar {
            Layout.fillWidth: true
            folder: root.folder

            onFolderChosen: url => root.openFolder(url)
        }

        ListView {
            id: entries

            Layout.fillHeight: true
            Layout.fillWidth: true
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            objectName: "filePickerEntries"

            ScrollBar.vertical: ScrollBar {
            }

            model: FolderListModel {
                folder: root.folder
                nameFilters: root.globs
                showDirsFirst: true
                showDotAndDotDot: false
                showHidden: false
                sortCaseSensitive: false
            }

            delegate: FilePickerEntry {
                chosen: !fileIsDir && root.isChosen(fileUrl)
                several: root.mode === "several"
                narrow: root.narrow
                width: ListView.view.width

                onActivated: fileIsDir ? root.openFolder(fileUrl) : root.accept()
                onClicked: fileIsDir ? root.openFolder(fileUrl) : root.choose(fileUrl)
            }

            Text {
                anchors.centerIn: parent
                color: Theme.current.textSecondary
                text: "这个文件夹里没有可选的文件"
                visible: entries.count === 0
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columnSpacing: 12
            columns: root.narrow ? 1 : 2
            rowSpacing: 8

            Text {
                color: Theme.current.text
                text: "文件名"
                visible: root.mode === "save"
            }

            FilledField {
                id: nameField

                Layout.fillWidth: true
                objectName: "filePickerName"
                text: root.mode === "save" ? FilePickerPaths.fileNameOf(root.suggested) : ""
                visible: root.mode === "save"

                onAccepted: root.accept()
            }

            Text {
                color: Theme.current.text
                text: "文件类型"
                visible: root.nameFilters.length > 0
            }

            ComboBox {
                id: filterBox

                Layout.fillWidth: true
                model: root.nameFilters
                objectName: "filePickerFilter"
                visible: root.nameFilters.length > 0
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            PillButton {
                color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.5)
                objectName: "filePickerCancel"
                text: "取消"

                onClicked: root.reject()
            }

            PillButton {
                enabled: root.mode === "save" ? nameField.text.trim().length > 0 : root.chosen.length > 0
                objectName: "filePickerAccept"
                text: root.mode === "save" ? "保存" : root.mode === "several" && root.chosen.length > 0 ? "打开 (" + root.chosen.length + ")" : "打开"

                onClicked: root.accept()
            }
        }
    }

    onClosed: finished(result)
}
