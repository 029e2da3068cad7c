import QtQuick
import Mirelo.Constant
import Mirelo.Index
import Mirelo.UI

// A mobile session card: the last question and answer, with the message count in the corner.
// A tap opens the chat; a long press offers to delete the session.
SpringCard {
    id: root

    required property IndexBLoC bloc
    required property var session
    required property real sessionId
    required property string countText
    required property string lastSend
    required property string lastReceive

    // The card shows the last question: a person names the chat by it.
    Accessible.description: lastReceive
    Accessible.name: lastSend !== "" ? lastSend : (session && session.title ? session.title : "")
    Accessible.role: Accessible.Button
    Accessible.onPressAction: IndexLinks.launchChat(undefined, root.session)
    height: 100
    width: 176

    Rectangle {
        height: 100
        radius: 12
        width: 176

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
            anchors.fill: parent
            anchors.margins: 12
            anchors.rightMargin: 28
            spacing: 4

            Text {
                color: "white"
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySize
                font.weight: Font.ExtraBold
                maximumLineCount: 1
                text: root.lastSend
                width: parent.width
            }
            Text {
                color: Theme.current.textSecondary
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySmallSize
                maximumLineCount: 3
                text: root.lastReceive
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        CornerBadge {
            anchors.right: parent.right
            text: root.countText
        }

        TapHandler {
            onLongPressed: Dialogs.showConfirmDialog(root, "是否删除此会话? 删除后无法恢复!").then(confirmed => {
                    if (confirmed === true)
                        root.bloc.deleteSession(root.sessionId);
                })
            onTapped: IndexLinks.launchChat(undefined, root.session)
        }
    }

    // Top-right and bottom-left corners rounded 12, the other two square.
    component CornerBadge: Item {
        property alias text: label.text

        height: label.implicitHeight + 4
        width: Math.max(height, label.implicitWidth + 12)

        Rectangle {
            anchors.fill: parent
            color: Theme.current.primary
            radius: 12
        }
        Rectangle {
            color: Theme.current.primary
            height: parent.height / 2
            width: parent.width / 2
        }
        Rectangle {
            color: Theme.current.primary
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            height: parent.height / 2
            width: parent.width / 2
        }

        Text {
            id: label

            anchors.centerIn: parent
            color: "white"
            font.pixelSize: Theme.labelSmallSize
        }
    }
}
