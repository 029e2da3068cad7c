import QtQuick
import QtQuick.Controls
import Mirelo.UI
import Mirelo.Core

// One selection over the whole conversation: dragging with the mouse from a text selects up to
// where the pointer is, within one message or across many (scrolling at the edges); Ctrl+C or
// the menu copies it, answers as Markdown. Ends are kept as message keys, so the selection
// survives messages leaving the view and new ones arriving. Presses not on text (buttons,
// links, free space) and touches (which scroll) pass through to the list.
MouseArea {
    id: root

    required property ListView list
    // Where the selection began and where it reaches: {key, block, position}.
    property var anchorPoint: null
    property var focusPoint: null
    readonly property bool hasSelection: anchorPoint !== null && focusPoint !== null && compare(anchorPoint, focusPoint) !== 0
    property point lastPointer
    // Where the left button went down.
    property point pressPoint

    // Tells the shown messages what part of them is selected.
    signal selectionMoved

    // Message order first (older rows have higher numbers), then block, then position.
    function compare(a, b) {
        const rowA = list.messages.rowOf(a.key);
        const rowB = list.messages.rowOf(b.key);
        if (rowA !== rowB)
            return rowB - rowA;
        if (a.block !== b.block)
            return a.block - b.block;
        return a.position - b.position;
    }

    // The part of the message keyed `key` that is selected, as the message views take it:
    // {fromBlock, fromPosition, toBlock, toPosition} (toBlock -1: to the end), or null.
    function rangeOf(key) {
        if (!hasSelection)
            return null;
        const forward = compare(anchorPoint, focusPoint) < 0;
        const first = forward ? anchorPoint : focusPoint;
        const last = forward ? focusPoint : anchorPoint;
        const row = list.messages.rowOf(key);
        if (row < 0 || row > list.messages.rowOf(first.key) || row < list.messages.rowOf(last.key))
            return null;
        return {
            "fromBlock": key === first.key ? first.block : 0,
            "fromPosition": key === first.key ? first.position : 0,
            "toBlock": key === last.key ? last.block : -1,
            "toPosition": key === last.key ? last.position : 0
        };
    }

    // The selection as text: questions as typed, answers as their Markdown (a block only
    // partly selected gives the part of its text), messages apart by a blank line.
    function selectedText() {
        if (!hasSelection)
            return "";
        const forward = compare(anchorPoint, focusPoint) < 0;
        const firstRow = list.messages.rowOf((forward ? anchorPoint : focusPoint).key);
        const lastRow = list.messages.rowOf((forward ? focusPoint : anchorPoint).key);
        const parts = [];
        for (let row = firstRow; row >= lastRow; --row) {
            const message = list.messages.get(row);
            const range = rangeOf(message.key);
            let text = "";
            if (message.fromMe)
                text = message.source.slice(range.fromPosition, range.toBlock < 0 ? undefined : range.toPosition);
            else
                text = MarkdownActions.selectionSource(message.source, range.fromBlock, range.fromPosition, range.toBlock, range.toPosition);
            if (text !== "")
                parts.push(text);
        }
        return parts.join("\n\n");
    }

    function copy() {
        if (hasSelection)
            MarkdownActions.copy(selectedText());
    }

    function clear() {
        anchorPoint = null;
        focusPoint = null;
        selectionMoved();
    }

    // The text point under (x, y) of this area, or null; `nearest` takes the closest text of
    // the message there instead of none.
    function pointAt(x, y, nearest) {
        const item = list.itemAt(x + list.contentX, y + list.contentY);
        if (!item || !item.selectableAt)
            return null;
        const local = mapToItem(item, x, y);
        const hit = item.selectableAt(local.x, local.y, nearest);
        return hit ? {
            "key": item.key,
            "block": hit.block,
            "position": hit.position,
            "link": hit.link
        } : null;
    }

    // Opens the menu of the message at (x, y) of this area; false where there is none.
    function openMessageMenu(x, y) {
        const item = list.itemAt(x + list.contentX, y + list.contentY);
        if (!item || !item.key || !list.openMenu)
            return false;
        const local = mapToItem(item, x, y);
        list.openMenu(item, local.x, local.y);
        return true;
    }

    function extendTo(x, y) {
        lastPointer = Qt.point(x, y);
        const point = pointAt(x, Math.max(0, Math.min(height - 1, y)), true);
        if (point) {
            focusPoint = point;
            selectionMoved();
        }
    }

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    activeFocusOnTab: false
    objectName: "messageSelection"
    preventStealing: true

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy) && hasSelection) {
            copy();
            event.accepted = true;
        }
    }
    onPositionChanged: mouse => {
        if (pressedButtons & Qt.LeftButton)
            extendTo(mouse.x, mouse.y);
    }
    onPressed: mouse => {
        if (mouse.button === Qt.RightButton) {
            // The selection's menu, else the menu of the message under the pointer.
            mouse.accepted = hasSelection || openMessageMenu(mouse.x, mouse.y);
            if (hasSelection)
                menu.popup();
            return;
        }
        const point = mouse.source === Qt.MouseEventNotSynthesized ? pointAt(mouse.x, mouse.y, false) : null;
        if (!point || point.link !== "") {
            mouse.accepted = false;
            return;
        }
        forceActiveFocus();
        anchorPoint = point;
        focusPoint = point;
        lastPointer = Qt.point(mouse.x, mouse.y);
        pressPoint = lastPointer;
        selectionMoved();
        if (!list.desktop)
            longPress.restart();
    }
    onReleased: longPress.stop()

    // On a phone, holding the pointer still on a message's text opens its menu, as holding a
    // finger does (touches pass through to the message itself).
    Timer {
        id: longPress

        interval: Qt.styleHints.mousePressAndHoldInterval

        onTriggered: {
            const moved = Math.abs(root.lastPointer.x - root.pressPoint.x) + Math.abs(root.lastPointer.y - root.pressPoint.y);
            if (!root.pressed || moved > Qt.styleHints.startDragDistance)
                return;
            root.clear();
            root.openMessageMenu(root.pressPoint.x, root.pressPoint.y);
        }
    }

    // While the pointer is held above or below the list, the list scrolls towards it.
    Timer {
        interval: 30
        repeat: true
        running: root.pressed && (root.lastPointer.y < 0 || root.lastPointer.y > root.height)

        onTriggered: {
            const list = root.list;
            const step = root.lastPointer.y < 0 ? root.lastPointer.y : root.lastPointer.y - root.height;
            const top = list.originY - list.topMargin;
            const bottom = list.originY + list.contentHeight + list.bottomMargin - list.height;
            list.contentY = Math.max(top, Math.min(Math.max(top, bottom), list.contentY + Math.max(-40, Math.min(40, step))));
            root.extendTo(root.lastPointer.x, root.lastPointer.y);
        }
    }

    Menu {
        id: menu

        MenuItem {
            objectName: "copySelection"
            text: "复制"

            onTriggered: root.copy()
        }
    }
}
