import QtQuick
import Mirelo.User

// The share centre in the desktop dialog, over the dialog's background.
ShareCentreBody {
    desktop: true
    implicitHeight: Math.min(640, Math.max(320, Window.height - 96))
    implicitWidth: 420
    objectName: "ShareDest"
}
