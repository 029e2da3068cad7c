import QtQuick
import Mirelo.App

// Shows the frame form that fits the space it is given, switching when a resize crosses ratio 1.
Item {
    id: root

    readonly property bool desktop: FrameForm.isDesktop(width, height)

    Loader {
        id: frame

        objectName: "frameLoader"
        anchors.fill: parent
        sourceComponent: root.desktop ? desktopForm : mobileForm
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
