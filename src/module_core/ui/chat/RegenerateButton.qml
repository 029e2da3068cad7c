import QtQuick
import Mirelo.Core

// Asks the question of one answer again; the answer so far stays as another version. Not while
// an answer comes in.
ChatIconButton {
    id: root

    property ChatBLoC chat
    property int row

    enabled: !!chat && !chat.processing
    iconPath: ChatIcons.regenerate
    iconSize: 16
    objectName: "regenerateAnswer"
    tip: "重新生成"

    onClicked: chat.regenerate(row)
}
