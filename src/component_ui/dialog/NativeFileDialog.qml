import QtQuick
import QtQuick.Dialogs

// The system's file dialog, in the modes the pick operations ask for: "open", "several", "save".
FileDialog {
    property string mode: "open"

    fileMode: mode === "save" ? FileDialog.SaveFile : mode === "several" ? FileDialog.OpenFiles : FileDialog.OpenFile
}
