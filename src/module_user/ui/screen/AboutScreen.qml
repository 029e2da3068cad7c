import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.User

// The phone about page; its route asks the service for the description when it shows.
Page {
    id: root

    required property AboutBLoC bloc

    objectName: "AboutScreen"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
        title: "关于我们"
    }

    AboutContent {
        anchors.fill: parent
        bloc: root.bloc
    }
}
