import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The mobile home's drawer: the user (or the way to log in) and the account entries.
Drawer {
    id: root

    readonly property var profile: UserBLoC.user.hasError ? null : UserBLoC.user.value
    readonly property bool loggedIn: !!profile && profile.id !== undefined

    function go(route) {
        close();
        Navigator.push(route);
    }

    background: Rectangle {
        color: Theme.current.pageBackground
    }

    // A nickname changed from the drawer's header closes the drawer.
    Connections {
        function onNicknameEdited() {
            root.close();
        }

        target: ProfileEdits
    }

    Flickable {
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: column.implicitHeight

        Column {
            id: column

            spacing: 12
            topPadding: 48
            width: parent.width

            UserBuilder {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "drawerHeader"

                // the profile header of the settings, when the program has it
                builder: Loader {
                    readonly property url header: "qrc:/qt/qml/Mirelo/User/UserProfileHeader.qml"
                    property var profile

                    active: Router.hasScreen(header)
                    source: header
                    width: column.width
                }
                fallback: Column {
                    spacing: 8

                    UserAvatar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 80
                    }

                    LoginPicture {
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: width / 4
                        objectName: "drawerLogin"
                        width: Math.min(200, root.width - 48)

                        TapHandler {
                            onTapped: root.go("/user/login")
                        }
                    }
                }
            }

            Item {
                height: 20
                width: 1
            }

            Repeater {
                model: root.loggedIn ? DrawerEntries.loggedIn : DrawerEntries.loggedOut

                PreferredListTile {
                    required property var modelData

                    iconSource: "qrc:/assets/images/" + modelData.icon
                    objectName: "drawer_" + modelData.title
                    title: modelData.title
                    width: column.width - 32
                    x: 16

                    onTapped: DrawerEntries.run(modelData.title, root)
                }
            }

            Item {
                height: 32
                width: 1
            }
        }
    }
}
