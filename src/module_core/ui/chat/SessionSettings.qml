pragma Singleton
import QtQuick
import Mirelo.UI

// Opens the session settings over the window of `context`; resolves to [title, role, avatar],
// or undefined when cancelled or dismissed. The dialog is loaded on first use, so this singleton
// doesn't depend on a file that imports its own module (a cycle the engine warns about).
QtObject {
    property Component dialog: null

    function show(context, session) {
        if (!dialog)
            dialog = Qt.createComponent("SessionSettingsDialog.qml");
        return Dialogs.open(dialog, context, {
                "session": session || null
            });
    }
}
