pragma Singleton
import QtQuick
import Mirelo.UI

// The agreement gate's dialog, over the window of `context`. The Promise resolves with true
// (accepted), false (refused) or undefined (closed by the backdrop).
QtObject {
    readonly property Component dialog: Component {
        AgreementDialog {
        }
    }

    function showAgreementDialog(context) {
        return Dialogs.open(dialog, context, {});
    }
}
