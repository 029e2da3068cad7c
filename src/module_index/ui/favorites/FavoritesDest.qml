import QtQuick
import Mirelo.Constant
import Mirelo.Index

// The desktop favourites pane, shown from the rail. Opening a favourite selects its chat in the
// session index, which then shows it at that answer.
Rectangle {
    id: root

    property FavoritesBLoC bloc: FavoritesBLoC {
    }

    // A favourite's chat was opened: the session index should show again.
    signal chatOpened

    function focusList() {
        list.forceActiveFocus(Qt.OtherFocusReason);
    }

    color: Theme.current.background
    objectName: "FavoritesDest"

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    Text {
        id: heading

        Accessible.name: text
        Accessible.role: Accessible.Heading
        color: Theme.current.text
        font.bold: true
        font.pixelSize: Theme.scaled(18)
        text: "我的收藏"
        x: 24
        y: 20
    }

    FavoritesList {
        id: list

        anchors.bottom: parent.bottom
        anchors.top: heading.bottom
        anchors.topMargin: 16
        bloc: root.bloc
        // A reading column, not the whole width of a wide window.
        width: Math.min(parent.width, 760)
        x: 12

        onChosen: row => {
            const session = root.bloc.open(row, true);
            if (session.id !== undefined)
                root.chatOpened();
        }
    }
}
