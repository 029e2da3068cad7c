pragma Singleton
import QtQuick
import Mirelo.UI

// Opens the voice sheet over the window of `context` (any item of it).
QtObject {
    property Component sheet: null

    // Resolves to the confirmed text ("" when nothing was said), or undefined when cancelled.
    function showVoiceDialog(context) {
        // Loaded on first use: a declared component would make this singleton depend on a file
        // that imports its own module.
        if (!sheet)
            sheet = Qt.createComponent("VoiceDialog.qml");
        return Dialogs.open(sheet, context, {});
    }

    // Dictation as the composers do it: a confirmed text that is not blank goes to `send`.
    function dictate(context, send) {
        return showVoiceDialog(context).then(text => {
                if (text !== undefined && text.trim().length > 0)
                    send(text);
            });
    }
}
