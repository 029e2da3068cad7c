import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI

// The title bar of desktop panes: leading element, title in the decorative font, actions. A
// double click anywhere on it maximises the window or gives it back its previous size.
Glass {
    id: root

    property Component leading: null
    property string title
    property list<Component> actions
    // The window the bar sizes (its own unless told otherwise).
    property var targetWindow: Window.window

    function toggleMaximised() {
        const window = targetWindow;
        if (!window)
            return;
        if (window.visibility === Window.Maximized)
            window.showNormal();
        else
            window.showMaximized();
    }

    implicitHeight: Math.max(56, titleText.implicitHeight + 16) // room for larger text
    objectName: "windowTitle"

    Rectangle {
        anchors.fill: parent
        color: "#42000000"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8

            Loader {
                active: root.leading !== null
                sourceComponent: root.leading
            }

            Label {
                id: titleText

                Layout.fillWidth: true
                color: Theme.current.text
                elide: Text.ElideRight
                font.family: ShippedFonts.title
                font.pixelSize: Theme.headlineSize
                objectName: "windowTitleText"
                text: root.title
            }

            Repeater {
                model: root.actions

                Loader {
                    required property var modelData

                    sourceComponent: modelData
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            z: -1 // the bar's own buttons keep their clicks

            onDoubleClicked: root.toggleMaximised()
        }
    }
}
