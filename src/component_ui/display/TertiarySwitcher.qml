import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The host of a detail pane: whenever `child` (a Component or an Item) changes, the old one
// gives way to the new one with a 300 ms scaled shared-axis transition, or at once when not
// `animated` (two large panes drawn over each other for 300 ms make the change slow).
Rectangle {
    id: root

    property bool animated: true
    property var child: null

    color: Theme.current.tertiaryContainer

    onChildChanged: {
        if (!child)
            stack.clear();
        else if (stack.depth === 0)
            stack.push(child);
        else
            stack.replace(child, {}, animated ? StackView.Transition : StackView.Immediate);
    }

    StackView {
        id: stack

        anchors.fill: parent
        clip: true

        replaceEnter: Transition {
            ParallelAnimation {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.OutCubic
                    from: 0.8
                    property: "scale"
                    to: 1
                }
                NumberAnimation {
                    duration: 300
                    from: 0
                    property: "opacity"
                    to: 1
                }
            }
        }
        replaceExit: Transition {
            ParallelAnimation {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.InCubic
                    from: 1
                    property: "scale"
                    to: 1.1
                }
                NumberAnimation {
                    duration: 300
                    from: 1
                    property: "opacity"
                    to: 0
                }
            }
        }
    }
}
