import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core

// The desktop home's left rail: logo, name, chat and favourites buttons, user menu and version.
Rectangle {
    id: root

    required property int currentTab
    property bool favoritesShown: false

    signal favoritesRequested

    color: Theme.current.background
    implicitWidth: 72

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Gaps between the pictures give way in a short window (a landscape phone), so the
        // version label at the foot stays in sight.
        Item {
            Layout.fillHeight: true
            Layout.maximumHeight: 32
            Layout.minimumHeight: 8
        }

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 48
            Layout.preferredWidth: 48
            source: "qrc:/assets/images/ic_launcher.png"
            sourceSize: Qt.size(96, 96)
        }

        Item {
            Layout.fillHeight: true
            Layout.maximumHeight: 8
            Layout.minimumHeight: 0
        }

        // As tall as its drawn width makes it: the picture's own height would push the rail's
        // foot, and the version label, out of a short window.
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: sourceSize.width > 0 ? 56 * sourceSize.height / sourceSize.width : 16
            Layout.preferredWidth: 56
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/ic_app_name.png"
        }

        Item {
            Layout.fillHeight: true
            Layout.maximumHeight: 16
            Layout.minimumHeight: 4
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 2
            Layout.preferredWidth: 40
            color: "#1AFFFFFF"
            radius: 1
        }

        Item {
            Layout.fillHeight: true
            Layout.maximumHeight: 16
            Layout.minimumHeight: 4
        }

        RailChatButton {
            Layout.alignment: Qt.AlignHCenter
            selected: root.currentTab === 0 && !root.favoritesShown
        }

        RailFavoritesButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            selected: root.favoritesShown

            onClicked: root.favoritesRequested()
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 16
        }

        // The gap above the avatar; given up first in a short window.
        Item {
            Layout.minimumHeight: 0
            Layout.preferredHeight: 56 + 12
        }

        UserMenuButton {
            Layout.alignment: Qt.AlignHCenter
        }

        Item {
            Layout.preferredHeight: 8
        }

        AppVersion {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
        }
    }
}
