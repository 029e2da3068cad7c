pragma Singleton
import QtQuick
import Mirelo.Core
import Mirelo.UI

// The account's dialogs. Each opens over the window of `context` and gives a Promise of its
// answer.
QtObject {
    // The dialogs are loaded when first shown: they use types of this module, which a singleton
    // of the module cannot name while the module loads.
    property var components: ({})

    function component(file) {
        if (!components[file])
            components[file] = Qt.createComponent(Qt.resolvedUrl(file));
        return components[file];
    }

    // The text entered, unchanged (also empty), or undefined when cancelled or dismissed. The
    // field starts with the current nickname.
    function showEditNicknameDialog(context) {
        const profile = UserBLoC.user.hasError ? null : UserBLoC.user.value;
        return Dialogs.open(component("EditNicknameDialog.qml"), context, {
                "text": profile ? (profile.nickname || "Mirelo用户") : ""
            });
    }

    // 0 (male), 1 (female), or undefined when dismissed.
    function showEditVoiceTypeDialog(context) {
        return Dialogs.open(component("EditVoiceTypeDialog.qml"), context, {});
    }

    // The desktop feedback, a plain dialog with a fresh state holder.
    function launchFeedbackDest(context) {
        return Dialogs.open(component("FeedbackDialog.qml"), context, {});
    }
}
