import QtQuick
import Qt5Compat.GraphicalEffects

// The modal backdrop of the kit's dialogs: the window behind, blurred (sigma 2), under a dim
// layer. Renderers without shader effects (the software one) show the dim layer alone.
Rectangle {
    id: root

    property real sigma: 2

    color: "#8A000000"

    GaussianBlur {
        anchors.fill: parent
        deviation: root.sigma
        radius: Math.ceil(root.sigma * 3)
        samples: radius * 2 + 1
        visible: GraphicsInfo.api !== GraphicsInfo.Software

        source: ShaderEffectSource {
            live: false
            sourceItem: root.Window.window ? root.Window.window.contentItem : null
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#33000000"
    }
}
