import QtQuick
import QtQuick.Controls
import Mirelo.UI

// The back arrow of application bars; closes the topmost route of the root navigator.
ToolButton {
    icon.color: "transparent"
    icon.height: 24
    icon.source: "qrc:/assets/images/ic_back.webp"
    icon.width: 24

    onClicked: RootNavigator.maybePop()
}
