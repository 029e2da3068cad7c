import QtQuick
import Mirelo.UI

// The back arrow of application bars; closes the topmost route of the root navigator.
ImageButton {
    icon.source: "qrc:/assets/images/ic_back.webp"
    objectName: "backButton"
    text: "返回"

    onClicked: RootNavigator.maybePop()
}
