import QtQuick
import Qt5Compat.GraphicalEffects

// A FallbackImage cut to a circle (where shaders run; the software renderer draws it square).
FallbackImage {
    id: root

    fillMode: Image.PreserveAspectCrop
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software

    layer.effect: OpacityMask {
        maskSource: Rectangle {
            height: root.height
            radius: width / 2
            width: root.width
        }
    }
}
