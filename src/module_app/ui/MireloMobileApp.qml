import QtQuick
import Mirelo.Constant
import Mirelo.UI

// The mobile form of the application frame: always the dark theme.
MireloFrame {
    objectName: "MireloMobileApp"
    mobileFrame: true

    Component.onCompleted: {
        Theme.dark = true;
        UiLog.i("初始路由: /");
    }
}
