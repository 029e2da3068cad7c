import QtQuick
import Mirelo.Core
import Mirelo.User

// The desktop about pane of the settings, with its own state holder; it shows the built-in
// description.
Item {
    id: root

    property AboutBLoC bloc: AboutBLoC {
    }

    objectName: "AboutDest"

    WindowTitle {
        id: title

        title: "关于我们"
        width: parent.width
    }

    AboutContent {
        anchors.bottom: parent.bottom
        anchors.top: title.bottom
        bloc: root.bloc
        width: parent.width
    }
}
