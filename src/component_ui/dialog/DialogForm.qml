import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The frame of dialog-style routes over a blurred backdrop, appearing with a short decelerating
// zoom; optionally floating bubbles fill the frame behind the content. The frame lies in the
// window's overlay, whatever item opened it: it is as wide as its content wants, kept between
// `minimumWidth` and `maximumWidth`, and never wider or taller than the window less a 24 px
// inset. A subclass sets `contentItem`, which fills the frame less its padding; content taller
// than the room left must scroll inside itself. `finish(value)` closes it with a result; any
// other close (the backdrop, the back key, Esc) gives no result.
// The keyboard stays inside while it is open: it takes the focus to its first control that Tab
// reaches (or to one that asks for the focus itself), Tab goes round inside it, and closing gives
// the focus back to what held it before.
Popup {
    id: root

    property bool bubbles: false
    property real maximumWidth: 560
    property real minimumWidth: 0
    // A picture across the top of the frame, behind the content; none when empty.
    property url frameImage: ""
    property color frameColor: Theme.current.dialog
    property real frameRadius: Theme.current.dialogRadius
    property var result: undefined
    // The room the window leaves the frame.
    readonly property real roomWidth: parent ? parent.width - leftMargin - rightMargin : maximumWidth
    readonly property real roomHeight: parent ? parent.height - topMargin - bottomMargin : implicitHeight

    // What held the keyboard focus before the dialog opened, given it back on closing.
    property Item focusBefore: null
    property bool counted: false

    signal finished(var result)

    function finish(value) {
        result = value;
        close();
    }

    // The first visible, enabled item under `item` that Tab reaches, in the order of its children.
    function firstTabStop(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible || !child.enabled)
                continue;
            if (child.activeFocusOnTab)
                return child;
            const inner = firstTabStop(child);
            if (inner)
                return inner;
        }
        return null;
    }

    function setCounted(on) {
        if (on === counted)
            return;
        counted = on;
        RootNavigator.openForms += on ? 1 : -1;
    }

    anchors.centerIn: parent
    clip: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true
    height: Math.min(implicitHeight, roomHeight)
    margins: 24
    modal: true
    padding: 0
    parent: Overlay.overlay
    width: Math.min(roomWidth, Math.max(minimumWidth, Math.min(maximumWidth, implicitWidth)))

    Overlay.modal: BlurredBackdrop {
    }

    background: Rectangle {
        color: root.frameColor
        radius: root.frameRadius

        Image {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            fillMode: Image.PreserveAspectFit
            source: root.frameImage
            visible: root.frameImage != ""
        }

        FloatingBubbles {
            anchors.fill: parent
            visible: root.bubbles
        }
    }

    enter: Transition {
        NumberAnimation {
            duration: 100
            easing.type: Easing.OutCubic
            from: 0.9
            property: "scale"
            to: 1
        }
        NumberAnimation {
            duration: 100
            easing.type: Easing.OutCubic
            from: 0
            property: "opacity"
            to: 1
        }
    }

    onAboutToShow: {
        focusBefore = parent && parent.Window.window ? parent.Window.window.activeFocusItem : null;
        setCounted(true);
    }
    onOpened: {
        const holder = contentItem && contentItem.Window.activeFocusItem;
        // A control inside that took the focus by itself keeps it.
        if (holder && holder !== contentItem && isInside(holder))
            return;
        const first = contentItem ? firstTabStop(contentItem) : null;
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason);
    }
    onClosed: {
        setCounted(false);
        const before = focusBefore;
        focusBefore = null;
        finished(result);
        if (before && before.visible && before.enabled)
            before.forceActiveFocus(Qt.OtherFocusReason);
    }
    Component.onDestruction: setCounted(false)

    function isInside(item) {
        for (let a = item; a; a = a.parent)
            if (a === contentItem)
                return true;
        return false;
    }
}
