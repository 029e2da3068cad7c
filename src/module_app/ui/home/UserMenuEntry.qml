import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// One entry of the user menu: an icon with a short text beside it.
MenuItem {
    font.pixelSize: Theme.scaled(12)
    icon.color: "transparent"
    icon.height: 20
    icon.width: 20
}
