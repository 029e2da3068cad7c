import QtQuick

// Mouse-wheel steps over `view` move it by a fixed distance each, however quickly they come:
// the toolkit's own wheel handling flings the view with the speed of the steps, so the same
// steps land in different places. Touchpads, which report pixels, move it by those. Lies over
// the view and takes no presses, so clicks, drags and selections pass through.
MouseArea {
    id: root

    required property Flickable view
    // The height of a line of text the view shows; a notch moves it by the system's number of
    // wheel lines.
    property real lineHeight: 24

    // After each step that moved the view.
    signal stepped

    acceptedButtons: Qt.NoButton

    onWheel: wheel => {
        const notches = wheel.angleDelta.y / 120;
        const pixels = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : notches * Qt.styleHints.wheelScrollLines * root.lineHeight;
        if (pixels === 0) {
            wheel.accepted = false;
            return;
        }
        const top = view.originY - view.topMargin;
        const bottom = Math.max(top, view.originY + view.contentHeight + view.bottomMargin - view.height);
        const target = Math.min(bottom, Math.max(top, view.contentY - pixels));
        if (target !== view.contentY) {
            view.cancelFlick();
            view.contentY = target;
            root.stepped();
        }
    }
}
