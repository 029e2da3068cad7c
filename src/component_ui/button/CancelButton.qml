import QtQuick
import Mirelo.Constant
import Mirelo.UI

// "取消" on a 106 by 40 pill in the primary colour at half opacity; closes the topmost dialog or
// route.
PillButton {
    color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.5)
    text: "取消"

    onClicked: RootNavigator.maybePop()
}
