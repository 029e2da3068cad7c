import QtQuick
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The desktop home: the rail, a divider and the page stack (sessions or settings), or the
// favourites in its place.
Item {
    id: root

    property int currentTab: 0
    // The favourites pane covers the pages until a tab is chosen or a favourite is opened.
    property bool favoritesShown: false

    objectName: "HomeDest"

    Component.onCompleted: {
        pages.reset();
        // Nothing else checks on a desktop: the rail's version label marks a newer version.
        RemoteConfigBLoC.checkUpgrade();
    }
    Component.onDestruction: pages.dropAll()

    Connections {
        function onTabSelected(position) {
            root.favoritesShown = false;
            if (position !== root.currentTab)
                root.currentTab = position;
        }

        target: HomeHubBLoC
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        HomeRail {
            Layout.fillHeight: true
            currentTab: root.currentTab
            favoritesShown: root.favoritesShown

            onFavoritesRequested: {
                root.favoritesShown = true;
                if (favorites.item)
                    favorites.item.focusList();
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: "#1FFFFFFF"
        }

        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true

            HomePages {
                id: pages

                anchors.fill: parent
                currentIndex: root.currentTab === 3 ? 1 : 0
                pages: ["qrc:/qt/qml/Mirelo/Index/IndexDest.qml", "qrc:/qt/qml/Mirelo/User/SettingsDest.qml"]
                visible: !root.favoritesShown
            }

            // Built when first shown and kept, like the pages.
            Loader {
                id: favorites

                active: false
                anchors.fill: parent
                source: "qrc:/qt/qml/Mirelo/Index/FavoritesDest.qml"
                visible: root.favoritesShown

                onLoaded: item.focusList()
            }
        }
    }

    onFavoritesShownChanged: if (favoritesShown)
        favorites.active = true

    // The chats' shortcuts act on the session index: it shows again for them.
    Connections {
        function onActivated(name) {
            if (["newChat", "searchAll", "previousChat", "nextChat"].includes(name))
                root.favoritesShown = false;
        }

        target: Keymap
    }

    Connections {
        // The index shows again with the chosen chat selected.
        function onChatOpened() {
            root.favoritesShown = false;
            if (root.currentTab !== 0)
                HomeHubBLoC.selectTab(0);
        }

        target: favorites.item
    }
}
