import QtQuick
import Mirelo.Constant
import Mirelo.UI

// "取消" on a 106 by 40 pill in the primary colour at half opacity; closes the topmost route,
// unless the button belongs to a dialog that is not a route and closes that itself.
PillButton {
    property bool closesRoute: true

    color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.5)
    text: "取消"

    onClicked: {
        if (closesRoute)
            RootNavigator.maybePop();
    }
}
