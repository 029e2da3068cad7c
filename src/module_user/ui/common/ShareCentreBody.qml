import QtQuick
import QtQuick.Controls
import Mirelo.Core
import Mirelo.Framework
import Mirelo.UI
import Mirelo.User

// The share centre in either form: a title bar over a clear page, so the route's background shows
// through, then the slogan and the user's invitation card. The card follows the inviter figures;
// when they could not be fetched the body is the error placeholder.
Item {
    id: root

    required property ShareBLoC bloc
    property bool desktop: false

    PreferredAppBar {
        id: bar

        backgroundColor: "transparent"
        centerTitle: root.desktop
        title: "分享中心"
        width: parent.width
    }

    StateView {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        objectName: "shareCentreBody"
        source: root.bloc.inviter

        content: Component {
            Flickable {
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: column.implicitHeight + 48
                contentWidth: width

                Column {
                    id: column

                    spacing: 24
                    width: Math.min(parent.width - 32, 480)
                    x: (parent.width - width) / 2
                    y: 16

                    SharingSlogan {
                    }

                    InviterInfo {
                        count: root.bloc.inviter.value && root.bloc.inviter.value.count ? root.bloc.inviter.value.count : 0
                        width: parent.width
                    }
                }
            }
        }
    }
}
