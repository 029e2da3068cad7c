import QtQuick
import QtQuick.Controls
import Mirelo.UI

// A dialog-style route: its screen inside the common dialog frame; routes that carry their own
// navigator open follow-up screens inside the same dialog.
DialogForm {
    id: root

    required property var route

    bubbles: route.bubbles

    contentItem: StackView {
        id: inner

        implicitHeight: currentItem ? currentItem.implicitHeight : 0
        implicitWidth: currentItem ? currentItem.implicitWidth : 0

        Component.onCompleted: push(root.route.screen, root.route.properties, StackView.Immediate)
    }
}
