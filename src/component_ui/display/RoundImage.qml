import QtQuick

// A FallbackImage cut to a circle (where shaders run; the software renderer draws it square).
FallbackImage {
    id: root

    fillMode: Image.PreserveAspectCrop
    layer.effect: layer.enabled ? Masks.circle() : null
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
}
