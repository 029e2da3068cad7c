import QtQuick

// A bar above the question field that slides open while it has something to say (the quoted
// answer, the question being edited) and closes when it has not.
Item {
    id: root

    property bool shown: false
    default property alias content: holder.data

    clip: true
    implicitHeight: shown ? holder.childrenRect.height : 0
    visible: implicitHeight > 0

    Behavior on implicitHeight  {
        NumberAnimation {
            duration: 320
        }
    }

    Item {
        id: holder

        width: root.width
    }
}
