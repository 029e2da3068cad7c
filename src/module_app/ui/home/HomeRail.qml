import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core

// The desktop home's left rail: logo, name, chat button, user menu and version.
Rectangle {
    id: root

    required property int currentTab

    color: Theme.current.background
    implicitWidth: 72

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredHeight: 32
        }

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 48
            Layout.preferredWidth: 48
            source: "qrc:/assets/images/ic_launcher.png"
            sourceSize: Qt.size(96, 96)
        }

        Item {
            Layout.preferredHeight: 8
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

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            Layout.preferredHeight: 2
            Layout.preferredWidth: 40
            Layout.topMargin: 16
            color: "#1AFFFFFF"
            radius: 1
        }

        RailChatButton {
            Layout.alignment: Qt.AlignHCenter
            selected: root.currentTab === 0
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
