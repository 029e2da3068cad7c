import QtQuick
import Qt5Compat.GraphicalEffects

// An application bar over a frosted backdrop: what lies behind it in `behind` is blurred
// (about sigma 4, with the toolkit's ready-built blur) and the whole is clipped to rounded
// corners. The software renderer makes no blur.
Item {
    id: root

    property Item behind: null
    property real radius: 12
    default property alias appBar: content.data

    clip: true
    implicitHeight: content.childrenRect.height
    implicitWidth: content.childrenRect.width

    Loader {
        anchors.fill: parent
        active: root.behind !== null && GraphicsInfo.api !== GraphicsInfo.Software

        sourceComponent: FastBlur {
            radius: 12

            source: ShaderEffectSource {
                sourceItem: root.behind
                sourceRect: root.behind ? root.mapToItem(root.behind, 0, 0, root.width, root.height) : Qt.rect(0, 0, 0, 0)
            }
        }
    }

    Item {
        id: content

        anchors.fill: parent
    }

    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && root.radius > 0
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            height: root.height
            radius: root.radius
            width: root.width
        }
    }
}
