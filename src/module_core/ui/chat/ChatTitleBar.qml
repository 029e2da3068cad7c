import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Mirelo.Constant
import Mirelo.Core

// The desktop pane's bar: the assistant's avatar, the session title as stored, share and
// settings.
Rectangle {
    id: root

    required property ChatBLoC chat
    // Read once, when the pane is built.
    property string avatar
    readonly property var session: chat ? chat.session.value : null

    signal shareRequested
    signal settingsRequested

    color: Theme.current.appBar
    implicitHeight: 56

    Component.onCompleted: avatar = chat ? chat.avatar : ""

    // A double click on the bar maximises the window or gives it back its previous size.
    MouseArea {
        anchors.fill: parent
        objectName: "titleBarArea"
        z: -1 // the bar's buttons keep their clicks

        onDoubleClicked: {
            const window = Window.window;
            if (window && window.visibility === Window.Maximized)
                window.showNormal();
            else if (window)
                window.showMaximized();
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12

        Image {
            Layout.preferredHeight: 32
            Layout.preferredWidth: 32
            fillMode: Image.PreserveAspectCrop
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            source: ChatIcons.picture(root.avatar)
            sourceSize.width: 64

            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    height: 32
                    radius: 16
                    width: 32
                }
            }
        }

        Text {
            Layout.fillWidth: true
            color: Theme.current.text
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.Medium
            objectName: "chatTitle"
            text: root.session && root.session.title ? root.session.title : ""
        }

        ChatIconButton {
            iconPath: ChatIcons.shareUp
            objectName: "shareButton"

            onClicked: root.shareRequested()
        }

        ChatIconButton {
            iconPath: ChatIcons.settings
            objectName: "settingsButton"

            onClicked: root.settingsRequested()
        }
    }
}
