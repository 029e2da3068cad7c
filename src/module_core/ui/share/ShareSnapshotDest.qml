import QtQuick
import Mirelo.Core

// The snapshot share step on the desktop, inside the dialog frame: as tall as the card where the
// window allows, scrolling taller captures.
ShareSnapshotBody {
    desktop: true
    implicitHeight: Math.min(naturalHeight, Math.max(240, Window.height - 96))
    implicitWidth: 420
}
