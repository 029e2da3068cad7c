import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.User

// The in-app web page: the title bar over the page, with a thin bar running during the first
// load.
Page {
    id: root

    required property WebBLoC bloc

    objectName: "WebScreen"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
        title: root.bloc.title
    }

    WebView {
        anchors.fill: parent
        url: root.bloc.url
    }
}
