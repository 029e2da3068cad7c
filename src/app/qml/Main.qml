import QtQuick
import Mirelo.Framework
import Mirelo.UI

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

    // The frame is named by address, not imported: importing its module would load, before
    // the window's first frame, every type the frame's singletons use (most of the interface).
    Loader {
        objectName: "rootView"
        anchors.fill: parent
        asynchronous: true
        source: "qrc:/qt/qml/Mirelo/App/RootView.qml"
    }

    // The loading overlay and the toasts show nothing on the first frame: they are made just
    // after it (their texts alone would load a font before it).
    Loader {
        anchors.fill: parent
        asynchronous: true

        sourceComponent: Item {
            LoadingLayer {
            }

            ToastHost {
            }
        }
    }
}
