import QtQuick
import Mirelo.Constant
import QtQuick.Controls
import QtQuick.Shapes

// The small close badge of image thumbnails: a grey cross on a translucent white square with
// its top-left and bottom-right corners rounded.
AbstractButton {
    id: root

    readonly property real cornerRadius: 6

    Accessible.name: "删除"
    implicitHeight: 20
    implicitWidth: 20

    background: Shape {
        ShapePath {
            fillColor: "#B3FFFFFF"
            startX: root.cornerRadius
            startY: 0
            strokeColor: "transparent"

            PathLine {
                x: root.width
                y: 0
            }
            PathLine {
                x: root.width
                y: root.height - root.cornerRadius
            }
            PathArc {
                radiusX: root.cornerRadius
                radiusY: root.cornerRadius
                x: root.width - root.cornerRadius
                y: root.height
            }
            PathLine {
                x: 0
                y: root.height
            }
            PathLine {
                x: 0
                y: root.cornerRadius
            }
            PathArc {
                radiusX: root.cornerRadius
                radiusY: root.cornerRadius
                x: root.cornerRadius
                y: 0
            }
        }
    }

    contentItem: Text {
        color: "#757575"
        font.pixelSize: Theme.scaled(12)
        horizontalAlignment: Text.AlignHCenter
        text: "✕"
        verticalAlignment: Text.AlignVCenter
    }
}
