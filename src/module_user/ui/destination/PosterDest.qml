import QtQuick
import Mirelo.User

// The share poster in the desktop dialog: as tall as the poster where the window allows.
PosterBody {
    desktop: true
    implicitHeight: Math.min(naturalHeight, Math.max(320, Window.height - 96))
    implicitWidth: 420
    objectName: "PosterDest"
}
