import QtQuick
import Mirelo.App

// Shows the frame form that fits the space it is given, switching when a resize crosses ratio 1.
// The first form is built behind the window's first frame, over the next frames, so the window
// shows at once; a later switch is made in one go.
Item {
    id: root

    readonly property bool desktop: FrameForm.isDesktop(width, height)
    property bool shown: false

    Loader {
        id: frame

        objectName: "frameLoader"
        anchors.fill: parent
        asynchronous: !root.shown
        sourceComponent: root.desktop ? desktopForm : mobileForm

        onLoaded: root.shown = true
    }

    Component {
        id: desktopForm

        MireloDesktopApp {
        }
    }

    Component {
        id: mobileForm

        MireloMobileApp {
        }
    }
}
