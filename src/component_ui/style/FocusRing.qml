import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// The one focus ring of a window: while the person works with the keyboard it frames the item
// holding the keyboard focus (in a list, the list's current row), over everything the window
// shows, dialogs included. Only items that take the focus by Tab get it, so a page or a dialog
// that merely holds the focus for its children shows none. An item the keyboard moves to inside a
// scrolled view (a message's buttons, a setting below the fold) is scrolled into view first; the
// part still hidden by an ancestor that clips stays unframed.
Item {
    id: root

    required property Window window
    readonly property Item focused: window ? window.activeFocusItem : null
    readonly property Item target: framed(focused)
    readonly property real gap: 2

    // The item to frame for `item`: the nearest of it and its ancestors that Tab reaches, or for
    // a list (which hands the focus to its current row) its current row; null for none.
    function framed(item) {
        for (let a = item; a && a !== window.contentItem; a = a.parent) {
            if (!a.activeFocusOnTab)
                continue;
            const list = a.currentItem !== undefined && a.orientation !== undefined;
            return list && a.currentItem ? a.currentItem : a;
        }
        return null;
    }

    // Scrolls every view around `item` so that it shows, with a little room around it.
    function reveal(item) {
        for (let view = item.parent; view && view !== window.contentItem; view = view.parent) {
            if (view.contentY === undefined || view.contentItem === undefined || view.interactive === undefined)
                continue;
            const box = item.mapToItem(view.contentItem, 0, 0, item.width, item.height);
            const y = shown(box.y, box.height, view.contentY, view.height);
            const x = shown(box.x, box.width, view.contentX, view.width);
            if (y === view.contentY && x === view.contentX)
                continue;
            view.contentY = y;
            view.contentX = x;
            // A view that keeps a place of its own (a chat following its newest message) is told
            // its place moved, as when the reader scrolls it.
            if (typeof view.movedForKeyboard === "function")
                view.movedForKeyboard();
        }
    }

    // Where a view showing `length` from `start` must start to show `size` at `at` too.
    function shown(at, size, start, length) {
        const room = 8;
        if (at < start)
            return at - room;
        if (at + size > start + length)
            return Math.min(at - room, at + size + room - length);
        return start;
    }

    // The target's place in the ring's parent, cut to its clipping ancestors.
    function place() {
        if (!target || !target.visible || !parent) {
            frame.visible = false;
            return;
        }
        let box = target.mapToItem(parent, 0, 0, target.width, target.height);
        for (let a = target.parent; a && a !== window.contentItem; a = a.parent) {
            if (!a.clip)
                continue;
            const cut = a.mapToItem(parent, 0, 0, a.width, a.height);
            const left = Math.max(box.x, cut.x), top = Math.max(box.y, cut.y);
            const right = Math.min(box.x + box.width, cut.x + cut.width);
            const bottom = Math.min(box.y + box.height, cut.y + cut.height);
            box = Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top));
        }
        frame.visible = box.width > 0 && box.height > 0;
        frame.x = box.x - gap;
        frame.y = box.y - gap;
        frame.width = box.width + 2 * gap;
        frame.height = box.height + 2 * gap;
    }

    anchors.fill: parent
    enabled: false // never takes a press
    objectName: "focusRing"
    visible: InputMode.keyboard && target !== null
    z: 1000000

    onTargetChanged: {
        if (target && InputMode.keyboard)
            reveal(target);
        place();
    }
    onVisibleChanged: place()

    // Items move without telling (a list scrolling, a dialog zooming in): the ring follows them
    // in every frame the window draws anyway, and makes none of its own while nothing moves.
    Connections {
        function onAfterAnimating() {
            root.place();
        }

        enabled: root.visible
        target: root.window
    }

    Rectangle {
        id: frame

        border.color: Theme.current.dark ? Theme.current.accentLight : Theme.current.primary
        border.width: 2
        color: "transparent"
        objectName: "focusRingFrame"
        radius: 6
    }
}
