import QtQuick
import QtQuick.Controls
import Mirelo.Index
import Mirelo.UI

// The desktop session list; a right-click offers to delete the session under the pointer.
ListView {
    id: root

    required property IndexBLoC bloc
    property real pendingDeleteId: 0

    clip: true
    model: bloc.visibleSessions
    spacing: 8

    delegate: DestSessionItem {
        width: ListView.view.width

        onClicked: root.bloc.selectSession(sessionId)
        onContextMenuRequested: point => {
            root.pendingDeleteId = sessionId;
            menu.popup(this, point);
        }
    }
    // Room to scroll the last items clear of the banner.
    footer: Item {
        height: 140
        width: 1
    }

    Menu {
        id: menu

        MenuItem {
            objectName: "deleteSessionItem"
            text: "删除"

            contentItem: Text {
                color: "#F44336"
                font.pixelSize: 14
                leftPadding: 4
                text: "🗑  删除"
                verticalAlignment: Text.AlignVCenter
            }

            onTriggered: {
                const id = root.pendingDeleteId;
                Dialogs.showConfirmDialog(root, "是否删除会话?").then(confirmed => {
                        if (confirmed === true)
                            root.bloc.deleteSession(id);
                    });
            }
        }
    }
}
