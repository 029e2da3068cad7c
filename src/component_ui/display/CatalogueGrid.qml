import QtQuick
import Mirelo.Framework

// A catalogue's two-column grid of cards (22 wide to 27 high, 12 apart, 16 around) over one
// observable list: the grid skeleton until the list has a value, then the empty or error
// placeholder or the cards. `delegate` gets `modelData` and `index`; cards fill their cell.
StateView {
    id: root

    property real bottomInset: 0
    property Component delegate
    readonly property real cardWidth: (width - 2 * 16 - 12) / 2

    content: GridView {
        id: grid

        anchors.fill: parent
        anchors.leftMargin: 16
        bottomMargin: 16 + root.bottomInset
        cellHeight: root.cardWidth * 27 / 22 + 12
        cellWidth: root.cardWidth + 12
        delegate: root.delegate
        model: root.source.value
        objectName: "catalogueGrid"
        topMargin: 16
    }
    loading: GridPlaceholder {
        anchors.fill: parent
        objectName: "gridPlaceholder"
        padding: 16
    }
}
