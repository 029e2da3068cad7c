import QtQuick
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core

// The desktop home: the rail, a divider and the page stack (sessions or settings).
Item {
    id: root

    property int currentTab: 0

    objectName: "HomeDest"

    Component.onCompleted: {
        pages.reset();
        // Nothing else checks on a desktop: the rail's version label marks a newer version.
        RemoteConfigBLoC.checkUpgrade();
    }
    Component.onDestruction: pages.dropAll()

    Connections {
        function onTabSelected(position) {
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
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: "#1FFFFFFF"
        }

        HomePages {
            id: pages

            Layout.fillHeight: true
            Layout.fillWidth: true
            currentIndex: root.currentTab === 3 ? 1 : 0
            pages: ["qrc:/qt/qml/Mirelo/Index/IndexDest.qml", "qrc:/qt/qml/Mirelo/User/SettingsDest.qml"]
        }
    }
}
