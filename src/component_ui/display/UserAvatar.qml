import QtQuick

// A round picture inside a 2 px ring running through three colours; the default picture when
// `avatar` is empty. An optional badge sits over the bottom-right corner.
Item {
    id: root

    property string avatar
    required property real size
    property Component badge: null
    // Whether the avatar itself reacts to taps (`tapped`); otherwise taps reach what holds it,
    // such as the button it is the face of.
    property bool tappable: false
    readonly property url shownSource: avatar === "" ? "qrc:/assets/images/ph_avatar.png" : avatar.startsWith("/") ? "file://" + avatar : avatar

    signal tapped

    Accessible.ignored: !tappable
    Accessible.name: "头像"
    Accessible.role: tappable ? Accessible.Button : Accessible.Graphic
    Accessible.onPressAction: if (tappable)
        tapped()
    implicitHeight: size
    implicitWidth: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2

        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                color: "#98EBD5"
                position: 0
            }
            GradientStop {
                color: "#5355EA"
                position: 0.5
            }
            GradientStop {
                color: "#E07BE0"
                position: 1
            }
        }
    }

    RoundImage {
        id: picture

        anchors.fill: parent
        anchors.margins: 2
        objectName: "avatarImage"
        sourceSize.height: root.size * 2
        wanted: root.shownSource
    }

    Loader {
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        sourceComponent: root.badge
    }

    TapHandler {
        enabled: root.tappable

        onTapped: root.tapped()
    }
}
