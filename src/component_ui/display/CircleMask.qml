import QtQuick
import Qt5Compat.GraphicalEffects

// The layered item cut to the largest circle inside it.
OpacityMask {
    id: mask

    maskSource: Rectangle {
        height: mask.height
        radius: Math.min(mask.width, mask.height) / 2
        width: mask.width
    }
}
