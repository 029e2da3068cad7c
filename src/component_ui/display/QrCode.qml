import QtQuick
import Mirelo.UI

// A QR code of `text`, `size` px square in `color`, with a quiet zone a tenth of `size` wide.
// (An Item's `data` is its children, so the encoded text is called `text` here.)
Image {
    id: root

    required property string text
    required property int size
    property color color: "black"

    cache: false
    height: size
    smooth: false
    source: QrCodes.dataUrl(root.text, root.size, root.color)
    width: size
}
