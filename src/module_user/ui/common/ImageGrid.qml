import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Mirelo.Constant
import Mirelo.UI

// The pictures of a feedback in 3 columns: each with its delete badge, then the add tile. Tiles
// are dragged to reorder them. A pick replaces the whole selection (at most 4, in pick order);
// a pick that returns nothing keeps it.
Item {
    id: root

    // Local paths of the pictures, in order.
    property var images: []
    readonly property int columns: 3
    readonly property real spacing: 8
    readonly property real cell: (width - (columns - 1) * spacing) / columns
    readonly property int tileCount: images.length + (images.length < 9 ? 1 : 0)

    signal picked(var paths)
    signal removed(int index)
    signal moved(int from, int to)

    function cellPosition(index) {
        return Qt.point((index % columns) * (cell + spacing), Math.floor(index / columns) * (cell + spacing));
    }

    // The position whose cell holds the point, kept within the pictures.
    function indexAt(x, y) {
        const column = Math.max(0, Math.min(columns - 1, Math.floor(x / (cell + spacing))));
        const row = Math.max(0, Math.floor(y / (cell + spacing)));
        return Math.min(images.length - 1, row * columns + column);
    }

    function pick() {
        root.forceActiveFocus(); // takes the focus from the text field
        Pickers.pickMultiImage(root).then(media => {
                if (media && media.length > 0)
                    root.picked(media.map(item => item.file));
            });
    }

    activeFocusOnTab: false
    implicitHeight: Math.ceil(tileCount / columns) * (cell + spacing) - spacing

    Repeater {
        model: root.images

        Item {
            id: tile

            required property int index
            required property string modelData
            readonly property point home: root.cellPosition(index)

            height: root.cell
            objectName: "Image_" + index
            width: root.cell
            x: home.x
            y: home.y
            z: drag.active ? 1 : 0

            Image {
                id: picture

                anchors.fill: parent
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                source: "file://" + tile.modelData
                sourceSize.width: 512

                layer.effect: OpacityMask {
                    maskSource: Rectangle {
                        height: picture.height
                        radius: 6
                        width: picture.width
                    }
                }
            }

            DeleteButton {
                anchors.right: parent.right
                anchors.top: parent.top
                objectName: "deleteImage_" + tile.index

                onClicked: root.removed(tile.index)
            }

            DragHandler {
                id: drag

                onActiveChanged: {
                    if (active)
                        return;
                    const to = root.indexAt(tile.x + tile.width / 2, tile.y + tile.height / 2);
                    tile.x = Qt.binding(() => tile.home.x);
                    tile.y = Qt.binding(() => tile.home.y);
                    if (to !== tile.index)
                        root.moved(tile.index, to);
                }
            }
        }
    }

    Rectangle {
        readonly property point home: root.cellPosition(root.images.length)

        color: "#1FFFFFFF"
        height: root.cell
        objectName: "ImageGrid_add"
        radius: 6
        visible: root.images.length < 9
        width: root.cell
        x: home.x
        y: home.y

        Image {
            anchors.centerIn: parent
            height: 24
            source: "qrc:/assets/images/ic_photo.png"
            sourceSize: Qt.size(48, 48)
            width: 24
        }

        TapHandler {
            onTapped: root.pick()
        }
    }
}
