import QtQuick
import QtQuick.Shapes

// A line icon drawn from SVG path data on a 24 by 24 grid, scaled to `size`.
Item {
    id: root

    required property string path
    property color color: "white"
    property bool filled: false
    property real size: 24

    implicitHeight: size
    implicitWidth: size

    Shape {
        scale: root.size / 24
        transformOrigin: Item.TopLeft

        ShapePath {
            capStyle: ShapePath.RoundCap
            fillColor: root.filled ? root.color : "transparent"
            joinStyle: ShapePath.RoundJoin
            strokeColor: root.filled ? "transparent" : root.color
            strokeWidth: 1.8

            PathSvg {
                path: root.path
            }
        }
    }
}
