import QtQuick
import Mirelo.Framework
import Mirelo.App

// The root window: the frame in the form that fits, the loading overlay and the toasts.
Window {
    id: window

    color: "#1E1E2E"
    title: "Mirelo"

    RootView {
        objectName: "rootView"
        anchors.fill: parent
    }

    LoadingLayer {
    }

    ToastHost {
    }
}
