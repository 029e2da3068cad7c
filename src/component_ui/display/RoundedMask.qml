import QtQuick
import Qt5Compat.GraphicalEffects

// The layered item (the layer's source) cut to its own rounded corners, its `radius`.
OpacityMask {
    id: mask

    readonly property Item cut: source ? source.sourceItem : null

    maskSource: Rectangle {
        height: mask.height
        radius: mask.cut && mask.cut.radius !== undefined ? mask.cut.radius : 0
        width: mask.width
    }
}
