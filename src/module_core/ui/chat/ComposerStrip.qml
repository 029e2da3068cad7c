import QtQuick

// A bar above the question field that slides open while it has something to say (the quoted
// answer, the question being edited) and closes when it has not. The bar is its one child and
// takes its width.
Item {
    id: root

    property bool shown: false
    default property Item bar

    clip: true
    implicitHeight: shown && bar ? bar.implicitHeight : 0
    visible: implicitHeight > 0

    Behavior on implicitHeight  {
        NumberAnimation {
            duration: 320
        }
    }

    onBarChanged: {
        if (!bar)
            return;
        bar.parent = root;
        bar.width = Qt.binding(() => root.width);
    }
}
