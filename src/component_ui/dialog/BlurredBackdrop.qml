import QtQuick

// The modal backdrop of the kit's dialogs: the window behind, blurred (about sigma 2), under a
// dim layer. The blur's shaders come built with the toolkit (a Gaussian blur's are generated
// when it is first made); renderers without shader effects (the software one) make no blur
// and show the dim layer alone.
Rectangle {
    id: root

    property real sigma: 2

    color: "#8A000000"
    objectName: "dialogBackdrop"

    Loader {
        anchors.fill: parent
        active: GraphicsInfo.api !== GraphicsInfo.Software
        source: "BlurBehind.qml"

        onLoaded: {
            item.radius = Qt.binding(() => Math.ceil(root.sigma * 3));
            item.live = false;
            item.behind = Qt.binding(() => root.Window.window ? root.Window.window.contentItem : null);
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#33000000"
    }
}
