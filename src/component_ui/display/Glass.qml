import QtQuick
import Qt5Compat.GraphicalEffects

// An application bar over a frosted backdrop: what lies behind it in `behind` is blurred
// (sigma 4) and the whole is clipped to rounded corners.
Item {
    id: root

    property Item behind: null
    property real radius: 12
    default property alias appBar: content.data

    clip: true
    implicitHeight: content.childrenRect.height
    implicitWidth: content.childrenRect.width

    GaussianBlur {
        anchors.fill: parent
        deviation: 4
        radius: 12
        samples: 25
        visible: root.behind !== null && GraphicsInfo.api !== GraphicsInfo.Software

        source: ShaderEffectSource {
            sourceItem: root.behind
            sourceRect: root.behind ? root.mapToItem(root.behind, 0, 0, root.width, root.height) : Qt.rect(0, 0, 0, 0)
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
