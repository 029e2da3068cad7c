import QtQuick

// The loading skeleton of card grids: ten cards, two per row, with a shimmer sweeping the
// whole grid from left to right every 1.5 s.
Item {
    id: root

    property real padding: 16
    property real shimmerPhase
    readonly property real spacing: 12
    readonly property real cardWidth: (width - 2 * padding - spacing) / 2

    clip: true

    NumberAnimation on shimmerPhase  {
        duration: 1500
        from: 0
        loops: Animation.Infinite
        running: root.visible
        to: 1
    }

    Grid {
        id: grid

        columnSpacing: root.spacing
        columns: 2
        rowSpacing: root.spacing
        x: root.padding
        y: root.padding

        Repeater {
            model: 10

            PlaceholderCard {
                // The band runs across the whole grid; each card shows the part over itself.
                bandX: root.shimmerPhase * 2 * root.width - root.width - x - root.padding
                bandWidth: root.width
                height: width * 27 / 22
                width: root.cardWidth
            }
        }
    }
}
