import QtQuick
import Mirelo.Constant
import Mirelo.Index
import Mirelo.UI

// "对话历史": the recent sessions in a horizontal strip, or the way into a first chat.
Column {
    id: root

    required property IndexBLoC bloc

    spacing: 8

    Row {
        leftPadding: 16
        spacing: 6

        Image {
            anchors.verticalCenter: parent.verticalCenter
            height: 20
            source: "qrc:/assets/images/ic_session.webp"
            sourceSize: Qt.size(40, 40)
            width: 20
        }
        Text {
            color: Theme.current.text
            font.bold: true
            font.pixelSize: Theme.titleMediumSize
            text: "对话历史"
        }
    }

    ScreenSessionList {
        bloc: root.bloc
        height: 100
        visible: root.bloc.sessions.count > 0
        width: root.width
    }

    Item {
        height: 100
        visible: root.bloc.sessions.count === 0
        width: root.width

        StadiumButton {
            anchors.centerIn: parent
            objectName: "startChatButton"
            text: "开始与AI对话"

            onClicked: IndexLinks.launchChat()
        }
    }
}
