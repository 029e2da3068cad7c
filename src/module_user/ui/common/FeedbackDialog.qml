import QtQuick
import Mirelo.UI
import Mirelo.User

// The desktop feedback as a plain dialog with its floating bubbles, holding a fresh state
// holder that ends with the dialog.
DialogForm {
    id: root

    bubbles: true
    maximumWidth: 480
    minimumWidth: 440
    padding: 24

    contentItem: FeedbackDest {
        bloc: FeedbackBLoC {
        }
    }
}
