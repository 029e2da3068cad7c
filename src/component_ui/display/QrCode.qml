import QtQuick
import QtQuick.Window
import Mirelo.UI

// A QR code of `text`, `size` px square in `color`, with a quiet zone a tenth of `size` wide.
// (An Item's `data` is its children, so the encoded text is called `text` here.) The picture has
// as many pixels as the display gives the square, so screen captures of it stay sharp.
Image {
    id: root

    required property string text
    required property int size
    property color color: "black"
    property real pixelRatio: Screen.devicePixelRatio

    cache: false
    height: size
    smooth: false
    source: QrCodes.dataUrl(root.text, Math.ceil(root.size * Math.max(1, root.pixelRatio)), root.color)
    width: size
}
