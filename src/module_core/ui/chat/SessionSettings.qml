pragma Singleton
import QtQuick
import Mirelo.UI

// Opens the session settings over the window of `context`; resolves to [title, role, avatar],
// or undefined when cancelled or dismissed.
QtObject {
    readonly property Component dialog: Component {
        SessionSettingsDialog {
        }
    }

    function show(context, session) {
        return Dialogs.open(dialog, context, {
                "session": session || null
            });
    }
}
