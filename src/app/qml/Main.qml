import QtQuick
import Mirelo.Framework
import Mirelo.UI
import Mirelo.App

// The root window: the frame in the form that fits, the loading overlay and the toasts.
ThemedWindow {
    id: window

    color: "#1E1E2E"
    // A first size that fits the desktop layout; the window manager may change it.
    height: 760
    minimumHeight: 480
    minimumWidth: 360
    title: "Mirelo"
    width: 1200

    RootView {
        objectName: "rootView"
        anchors.fill: parent
    }

    LoadingLayer {
    }

    ToastHost {
    }
}
