import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The mobile home: top bar, the three pages switched by the bottom bar, and the drawer.
Page {
    id: root

    property int currentTab: 0
    readonly property bool agreementGate: UserBLoC.protocolAgreed.value !== true
    // An upgrade is offered once a run, and only past the agreement gate: offered while the
    // agreement is asked for it would lie hidden beneath it.
    property bool upgradeOffered: false
    property var waitingUpgrade: null

    function offerUpgrade(upgrade) {
        if (agreementGate) {
            waitingUpgrade = upgrade;
            return;
        }
        upgradeOffered = true;
        Upgrades.offeredVersion = upgrade.version || "";
        Upgrades.showUpgradeDialog(root, upgrade);
    }

    Accessible.name: HomeHubBLoC.tabTitle(currentTab)
    objectName: "HomeScreen"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: TopBar {
        currentTab: root.currentTab

        onMenuRequested: drawer.open()
    }

    onAgreementGateChanged: {
        if (agreementGate || !waitingUpgrade)
            return;
        const upgrade = waitingUpgrade;
        waitingUpgrade = null;
        offerUpgrade(upgrade);
    }

    Component.onCompleted: {
        pages.reset();
        if (UserBLoC.isLoggedIn())
            UserBLoC.refreshUser();
        RemoteConfigBLoC.checkUpgrade();
        agreementDelay.start();
    }
    Component.onDestruction: pages.dropAll()

    // The check asked for at creation: a record with a link is offered.
    Connections {
        function onUpgradeChecked(upgrade) {
            if (!root.upgradeOffered && upgrade && upgrade.url && Upgrades.offeredVersion !== upgrade.version)
                root.offerUpgrade(upgrade);
        }

        target: RemoteConfigBLoC
    }

    Connections {
        function onTabSelected(position) {
            if (position !== root.currentTab)
                root.currentTab = position;
        }

        target: HomeHubBLoC
    }

    HomePages {
        id: pages

        anchors.fill: parent
        bottomInset: bottomBar.height
        currentIndex: root.currentTab === 1 || root.currentTab === 2 ? root.currentTab : 0
        pages: ["qrc:/qt/qml/Mirelo/Index/IndexScreen.qml", "qrc:/qt/qml/Mirelo/Workspace/WorkspaceScreen.qml", "qrc:/qt/qml/Mirelo/Lifestyle/LifestyleScreen.qml"]
    }

    // Over the pages, which go on behind it.
    BottomBar {
        id: bottomBar

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        currentTab: root.currentTab
    }

    DrawerMenu {
        id: drawer

        interactive: !root.agreementGate
        height: root.height
        width: root.width - 64
    }

    // Asks for the agreement shortly after the page first shows, while it is not accepted.
    Timer {
        id: agreementDelay

        interval: 200

        onTriggered: if (root.agreementGate)
            Agreement.showAgreementDialog(root)
    }

    // Until the agreement is accepted every tap opens it and nothing else reacts.
    MouseArea {
        anchors.fill: parent
        enabled: root.agreementGate
        parent: root // over the bars too
        objectName: "agreementGuard"
        z: 100

        onClicked: Agreement.showAgreementDialog(root)
    }
}
