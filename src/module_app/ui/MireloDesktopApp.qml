import QtQuick
import Mirelo.Constant
import Mirelo.Core

// The desktop form of the application frame: its theme follows the home hub's theme mode, and
// its keyboard shortcuts work everywhere in it.
MireloFrame {
    objectName: "MireloDesktopApp"
    mobileFrame: false

    Binding {
        property: "dark"
        target: Theme
        value: HomeHubBLoC.darkTheme
    }

    DesktopShortcuts {
    }
}
