import QtQuick
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Framework
import Mirelo.UI

// What both frame forms share: the theme and its text size (the system's times the person's),
// the application state holder's life and the global navigator starting at the home route.
Item {
    id: root

    required property bool mobileFrame
    readonly property alias navigator: stack

    Component.onCompleted: {
        Theme.transitionMs = 200;
        Theme.mobile = mobileFrame;
        AppBLoC.start(root);
    }
    Component.onDestruction: AppBLoC.stop(root)

    Binding {
        property: "textScale"
        target: Theme
        value: SystemTextSize.scale * UserBLoC.textScale
    }

    RouteStack {
        id: stack

        anchors.fill: parent
        mobileFrame: root.mobileFrame
    }
}
