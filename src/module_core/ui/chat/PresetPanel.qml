import QtQuick
import Mirelo.Core

// The chat's suggestions panel: opens and closes with a 500 ms change of height, from the top.
Item {
    id: root

    required property ChatBLoC chat
    readonly property bool open: chat && chat.showPresetMessage.value === true

    clip: true
    implicitHeight: open ? list.implicitHeight : 0
    objectName: "presetPanel"
    visible: implicitHeight > 0

    Behavior on implicitHeight  {
        NumberAnimation {
            duration: 500
            easing.type: Easing.OutCubic
        }
    }

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: "qrc:/assets/images/bg_case.webp"
    }

    PresetMessageList {
        id: list

        chipAction: preset => root.chat.sendTextShowingProgress(preset && preset.message ? preset.message : "")
        closeAction: () => root.chat.setPresetMessageShown(false)
        presetMessages: root.chat ? root.chat.presetMessageList : []
        width: parent.width
    }
}
