import QtQuick
import Mirelo.Core

// The suggested opening messages on their picture.
Item {
    id: root

    property real topPadding: 0
    readonly property var presets: RemoteConfigBLoC.presetMessageList.value || []

    implicitHeight: topPadding + box.height

    Rectangle {
        id: box

        clip: true
        color: "transparent"
        height: content.height
        radius: 8
        width: root.width - 32
        x: 16
        y: root.topPadding

        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: "qrc:/assets/images/bg_case.webp"
        }

        Column {
            id: content

            width: parent.width

            Image {
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/images/bg_start_ai.png"
                width: parent.width
            }

            // Without a chip action a chip opens a chat asking its message.
            PresetMessageList {
                objectName: "presetList"
                presetMessages: root.presets
                width: parent.width
            }
        }
    }
}
