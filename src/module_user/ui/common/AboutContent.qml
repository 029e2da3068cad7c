import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.User

// The about page's body: the icon, the version and the description in one scrolling column.
// Links in the description go through the link opener.
Flickable {
    id: root

    required property AboutBLoC bloc

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentHeight: column.implicitHeight + 48

    Column {
        id: column

        spacing: 16
        width: Math.min(root.width - 48, 640)
        x: (root.width - width) / 2
        y: 32

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 100
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            source: "qrc:/assets/images/ic_launcher.png"
            sourceSize: Qt.size(200, 200)
            width: 100
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            objectName: "aboutVersion"
            text: "V" + RemoteConfigBLoC.appVersion
        }

        Text {
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            linkColor: Theme.current.secondary
            objectName: "aboutText"
            text: root.bloc.richText
            textFormat: Text.RichText
            width: column.width
            wrapMode: Text.Wrap

            onLinkActivated: link => LinkOpener.open(link)
        }
    }
}
