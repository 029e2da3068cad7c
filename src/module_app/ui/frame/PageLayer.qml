import QtQuick
import QtQuick.Controls

// A page asked for while a dialog is open: it covers the window in front of the dialog, which
// waits beneath it, and closes with its back button, the back key or its last page.
Popup {
    id: root

    required property var route
    required property bool mobileFrame
    // What the page closed with; undefined unless it handed a result.
    property var result

    closePolicy: Popup.CloseOnEscape
    dim: false
    focus: true
    height: parent ? parent.height : 0
    modal: true
    objectName: "pageLayer"
    padding: 0
    parent: Overlay.overlay
    width: parent ? parent.width : 0
    x: 0
    y: 0

    background: null
    contentItem: PageStack {
        // Closing the bottom page closes the layer.
        function popRoute(result) {
            if (!popPage(result)) {
                root.result = result;
                root.close();
            }
        }

        mobileFrame: root.mobileFrame

        Component.onCompleted: showPage(root.route, false)
    }
}
