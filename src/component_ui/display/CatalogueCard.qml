import QtQuick
import Mirelo.Constant

// One card of a catalogue grid (assistants, writing templates): the picture, round, the name in
// bold, the description on one line and a pill with the number of users.
Rectangle {
    id: root

    property string image
    // Shown when there is no picture or it fails to load.
    property url fallbackImage: "qrc:/assets/images/ph_avatar.png"
    property string title
    property string description
    // Absent counts as 0.
    property var usedCount

    signal tapped

    Accessible.description: description
    Accessible.name: title
    Accessible.role: Accessible.Button
    Accessible.onPressAction: tapped()
    onImageChanged: picture.failed = false

    radius: 12

    gradient: Gradient {
        GradientStop {
            color: "#251F39"
            position: 0
        }
        GradientStop {
            color: "#272A4E"
            position: 1
        }
    }

    Column {
        readonly property real gap: Math.max(0, (root.height - 92 - titleText.height - descriptionText.height - pill.height - 12) / 3)

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        topPadding: gap

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 92
            width: 92

            Image {
                id: picture

                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                objectName: "cardImage"
                // The card's own picture until it fails once, then the fallback.
                property bool failed: false

                source: root.image === "" || failed ? root.fallbackImage : root.image.startsWith("assets/") ? "qrc:/" + root.image : root.image
                sourceSize.height: 184

                onStatusChanged: if (status === Image.Error && source !== root.fallbackImage)
                    failed = true

                layer.effect: layer.enabled ? Masks.circle() : null
            }
        }
        Item {
            height: parent.gap
            width: 1
        }
        Text {
            id: titleText

            color: Theme.current.text
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: Theme.titleMediumSize
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            width: parent.width
        }
        Text {
            id: descriptionText

            color: Theme.current.textSecondary
            elide: Text.ElideRight
            font.pixelSize: Theme.bodySmallSize
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            text: root.description
            topPadding: 8
            width: parent.width
        }
        Item {
            height: 4
            width: 1
        }
        Rectangle {
            id: pill

            anchors.horizontalCenter: parent.horizontalCenter
            color: "#1AFFFFFF"
            height: usersText.height + 8
            radius: 16
            width: Math.min(parent.width, usersText.width + 30)

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                color: "#4F378B"
                height: 6
                radius: 3
                width: 6
                x: 10
            }
            Text {
                id: usersText

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.text
                elide: Text.ElideRight
                font.pixelSize: Theme.labelSmallSize
                objectName: "usedCountText"
                text: (root.usedCount === undefined || root.usedCount === null ? 0 : root.usedCount) + "人在使用"
                width: Math.min(implicitWidth, pill.parent.width - 30)
                x: 22
            }
        }
    }
    MouseArea {
        anchors.fill: parent

        onClicked: root.tapped()
    }
}
