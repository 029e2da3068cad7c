import QtQuick
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Index
import Mirelo.UI

// The desktop session index: the session column with search, new session and the banner on the
// left; the selected session's chat on the right.
Item {
    id: root

    property IndexBLoC bloc: IndexBLoC {
    }
    // The column shows the search over every chat instead of the sessions.
    property bool searchingAll: false
    readonly property ChatSearchBLoC chatSearch: ChatSearchBLoC {
    }

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    // The desktop's shortcuts for the chats.
    Connections {
        function onActivated(name) {
            switch (name) {
            case "newChat":
                root.searchingAll = false;
                root.bloc.newSession();
                break;
            case "searchAll":
                searchRow.searchAllRequested();
                break;
            case "previousChat":
                root.bloc.selectNeighbour(-1);
                break;
            case "nextChat":
                root.bloc.selectNeighbour(1);
                break;
            }
        }

        target: Keymap
    }

    Rectangle {
        id: column

        color: Theme.current.secondaryContainer
        height: parent.height
        width: 300

        SessionSearchRow {
            id: searchRow

            bloc: root.bloc
            visible: !root.searchingAll
            width: parent.width
            y: 12

            onSearchAllRequested: {
                root.searchingAll = true;
                chatSearchPanel.field.forceActiveFocus();
            }
        }

        DestSessionList {
            id: sessions

            anchors.bottom: parent.bottom
            anchors.top: searchRow.bottom
            anchors.topMargin: 8
            bloc: root.bloc
            visible: !root.searchingAll
            width: parent.width
        }

        BannerAd {
            anchors.bottom: parent.bottom
            banner: root.bloc.shownBanner
            visible: !root.searchingAll
            width: parent.width
        }

        ChatSearchPanel {
            id: chatSearchPanel

            anchors.bottom: parent.bottom
            anchors.top: parent.top
            anchors.topMargin: 12
            search: root.chatSearch
            visible: root.searchingAll
            width: parent.width

            onCloseRequested: {
                root.searchingAll = false;
                sessions.forceActiveFocus(Qt.OtherFocusReason); // the focus stays in the column
            }
            // The chosen chat shows on the right; the results stay for the next choice.
            onSessionChosen: session => root.bloc.selectSession(session.id)
        }
    }

    Rectangle {
        id: divider

        anchors.left: column.right
        color: Qt.rgba(1, 1, 1, 0.12)
        height: parent.height
        width: 1
    }

    SelectedChatPane {
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        session: root.bloc.selectedSession
    }
}
