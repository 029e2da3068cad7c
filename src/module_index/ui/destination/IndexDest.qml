import QtQuick
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Index

// The desktop session index: the session column with search, new session and the banner on the
// left; the selected session's chat on the right.
Item {
    id: root

    property IndexBLoC bloc: IndexBLoC {
    }

    Component.onCompleted: {
        bloc.init();
        RemoteConfigBLoC.loadPresetMessages();
    }
    Component.onDestruction: bloc.dispose()

    Rectangle {
        id: column

        color: Theme.current.secondaryContainer
        height: parent.height
        width: 300

        SessionSearchRow {
            id: searchRow

            bloc: root.bloc
            width: parent.width
            y: 12
        }

        DestSessionList {
            anchors.bottom: parent.bottom
            anchors.top: searchRow.bottom
            anchors.topMargin: 8
            bloc: root.bloc
            width: parent.width
        }

        BannerAd {
            anchors.bottom: parent.bottom
            banner: root.bloc.shownBanner
            width: parent.width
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
