pragma Singleton
import QtQuick
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The account's dialogs. Each opens over the window of `context` and gives a Promise of its
// answer.
QtObject {
    readonly property Component nicknameDialog: Component {
        EditNicknameDialog {
        }
    }
    readonly property Component voiceTypeDialog: Component {
        EditVoiceTypeDialog {
        }
    }
    readonly property Component feedbackDialog: Component {
        FeedbackDialog {
        }
    }

    // The text entered, unchanged (also empty), or undefined when cancelled or dismissed. The
    // field starts with the current nickname.
    function showEditNicknameDialog(context) {
        const profile = UserBLoC.user.hasError ? null : UserBLoC.user.value;
        return Dialogs.open(nicknameDialog, context, {
                "text": profile ? (profile.nickname || "Mirelo用户") : ""
            });
    }

    // 0 (male), 1 (female), or undefined when dismissed.
    function showEditVoiceTypeDialog(context) {
        return Dialogs.open(voiceTypeDialog, context, {});
    }

    // The desktop feedback, a plain dialog with a fresh state holder.
    function launchFeedbackDest(context) {
        return Dialogs.open(feedbackDialog, context, {});
    }
}
