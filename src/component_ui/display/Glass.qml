import QtQuick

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
        source: "BlurBehind.qml"

        onLoaded: {
            item.radius = 12;
            item.behind = Qt.binding(() => root.behind);
            item.over = root;
        }
    }

    Item {
        id: content

        anchors.fill: parent
    }

    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && root.radius > 0
    layer.effect: layer.enabled ? Masks.rounded() : null
}
