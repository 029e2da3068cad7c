import QtQuick
import QtQuick.Controls
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The share poster in either form: the page runs behind a clear title bar; the poster is the
// slogan and the share card on the share background, and that whole column is the picture shared.
Item {
    id: root

    required property PosterBLoC bloc
    property bool desktop: false
    readonly property real naturalHeight: poster.height

    Flickable {
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: poster.height
        contentWidth: width

        Item {
            id: poster

            height: column.implicitHeight + bar.height + 32
            objectName: "poster"
            width: Math.min(parent.width, 420)
            x: (parent.width - width) / 2

            Component.onCompleted: root.bloc.posterKey = poster

            WidthFittedPicture {
                source: "qrc:/assets/images/bg_share.png"
            }

            Column {
                id: column

                anchors.left: parent.left
                anchors.margins: 16
                anchors.right: parent.right
                spacing: 16
                y: bar.height + 8

                SharingSlogan {
                }

                ShareContent {
                    landingUrl: root.bloc.landingUrl
                    longPressHint: root.bloc.longPressHint
                    width: parent.width

                    onLongPressed: root.bloc.share()
                }
            }
        }
    }

    PreferredAppBar {
        id: bar

        backgroundColor: "transparent"
        centerTitle: root.desktop
        title: "分享海报"
        width: parent.width
    }
}
