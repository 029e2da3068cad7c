import QtQuick

// One card of the grid skeleton: a circle and three bars between flexible gaps, and the part
// of the shimmer band that lies over the card.
Rectangle {
    id: root

    property real bandX: 0
    property real bandWidth: width

    clip: true
    color: "#1AFFFFFF"
    radius: 12

    Column {
        readonly property real gap: (root.height - 48 - 3 * 8 - 2 * 16) / 4

        anchors.fill: parent
        anchors.margins: 16
        spacing: gap
        topPadding: gap

        Rectangle {
            color: "#33FFFFFF"
            height: 48
            radius: 24
            width: 48
        }
        Rectangle {
            color: "#33FFFFFF"
            height: 8
            radius: 4
            width: 64
        }
        Rectangle {
            color: "#33FFFFFF"
            height: 8
            radius: 4
            width: Math.min(100, parent.width)
        }
        Rectangle {
            color: "#33FFFFFF"
            height: 8
            radius: 4
            width: parent.width
        }
    }

    Rectangle {
        height: root.height
        width: root.bandWidth
        x: root.bandX

        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                color: "#00BDBDBD"
                position: 0
            }
            GradientStop {
                color: "#00BDBDBD"
                position: 0.35
            }
            GradientStop {
                color: "#40FFFFFF"
                position: 0.5
            }
            GradientStop {
                color: "#00BDBDBD"
                position: 0.65
            }
            GradientStop {
                color: "#00BDBDBD"
                position: 1
            }
        }
    }
}
