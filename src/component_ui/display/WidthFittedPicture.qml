import QtQuick

// A background picture fitted to the width and anchored at the top; where the area is taller
// than the picture, its last row goes on down to the bottom, so no seam of another colour shows
// under it. Fills its parent unless placed otherwise.
Item {
    id: root

    property alias source: picture.source

    anchors.fill: parent

    Image {
        id: picture

        fillMode: Image.PreserveAspectFit
        height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 0
        objectName: "fittedPicture"
        width: root.width
    }

    Image {
        fillMode: Image.Stretch
        height: Math.max(0, root.height - picture.height)
        objectName: "pictureContinued"
        source: picture.source
        sourceClipRect: Qt.rect(0, picture.sourceSize.height - 1, picture.sourceSize.width, 1)
        visible: picture.status === Image.Ready && height > 0
        width: root.width
        y: picture.height
    }
}
