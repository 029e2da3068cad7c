import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.Index

// The phone favourites page, from the drawer. Opening a favourite opens its chat page at that
// answer; Back comes back here.
Page {
    id: root

    property FavoritesBLoC bloc: FavoritesBLoC {
    }

    objectName: "FavoritesScreen"

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
        title: "我的收藏"
    }

    FavoritesList {
        anchors.fill: parent
        anchors.topMargin: 12
        bloc: root.bloc

        onChosen: row => {
            const session = root.bloc.open(row);
            if (session.id !== undefined)
                Navigator.push("/core/chat", {
                        "session": session
                    });
        }
    }
}
