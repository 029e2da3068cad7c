import QtQuick
import Mirelo.Constant
import QtQuick.Controls
import Mirelo.Index
import Mirelo.UI

// The desktop session list; a right-click offers to delete the session under the pointer. From
// the keyboard the list is one stop of Tab: Up and Down select the session above or below, the
// menu key (or Shift+F10) offers to delete the selected one, and Delete asks at once.
ListView {
    id: root

    required property IndexBLoC bloc
    property real pendingDeleteId: 0

    function askToDelete(id) {
        Dialogs.showConfirmDialog(root, "是否删除会话?").then(confirmed => {
                if (confirmed === true)
                    root.bloc.deleteSession(id);
            });
    }

    Accessible.name: "会话列表"
    Accessible.role: Accessible.List
    activeFocusOnTab: true
    clip: true
    keyNavigationEnabled: false // the selection moves, and the current row follows it
    model: bloc.visibleSessions
    spacing: 8

    Keys.onDownPressed: bloc.selectNeighbour(1)
    Keys.onUpPressed: bloc.selectNeighbour(-1)
    Keys.onPressed: event => {
        if (!currentItem)
            return;
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true;
            pendingDeleteId = currentItem.sessionId;
            menu.popup(currentItem, 12, currentItem.height / 2);
        } else if (event.key === Qt.Key_Delete) {
            event.accepted = true;
            askToDelete(currentItem.sessionId);
        }
    }

    delegate: DestSessionItem {
        focusPolicy: Qt.NoFocus // the list takes the focus, not each row
        width: ListView.view.width

        onClicked: root.bloc.selectSession(sessionId)
        onContextMenuRequested: point => {
            root.pendingDeleteId = sessionId;
            menu.popup(this, point);
        }
        onSelectedChanged: {
            if (selected && ListView.view) // not while the row is being taken out
                ListView.view.currentIndex = index;
        }
        Component.onCompleted: {
            if (selected && ListView.view) // not while the row is being taken out
                ListView.view.currentIndex = index;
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
                font.pixelSize: Theme.scaled(14)
                leftPadding: 4
                text: "🗑  删除"
                verticalAlignment: Text.AlignVCenter
            }

            onTriggered: root.askToDelete(root.pendingDeleteId)
        }
    }
}
