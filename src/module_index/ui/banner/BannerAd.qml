import QtQuick
import Mirelo.UI

// The rotating strip of promotional pictures: a looping carousel that advances every 4 s and
// pauses while touched, with page dots over its bottom edge. `banner` is the index's shown banner.
// The keyboard reaches it with Tab: Left and Right turn it, Enter or Space opens the shown entry.
Item {
    id: root

    property var banner: ({})
    // The page the carousel shows; kept when a new banner rebuilds the pictures.
    property int currentIndex: 0
    readonly property var pictures: banner && banner.pictures ? banner.pictures : []
    readonly property real aspectRatio: banner && banner.aspectRatio > 0 ? banner.aspectRatio : 2

    // Turns the carousel `step` pictures on (negative: back); PathView wraps it round.
    function turn(step) {
        // Decreasing the offset moves to the next picture.
        slide.from = carousel.offset;
        slide.to = Math.round(carousel.offset) - step;
        slide.restart();
    }

    // The picture shown, or while it turns the one it turns to (an offset of -k shows picture k).
    function shownIndex() {
        const n = pictures.length;
        return slide.running ? ((-Math.round(slide.to)) % n + n) % n : carousel.currentIndex;
    }

    function openShown() {
        const picture = pictures[shownIndex()];
        if (picture)
            IndexLinks.openLink(picture.url);
    }

    Accessible.name: pictures.length > 0 ? "横幅 " + (carousel.currentIndex + 1) + "/" + pictures.length : "横幅"
    Accessible.role: Accessible.Button
    activeFocusOnTab: pictures.length > 0
    implicitHeight: box.height + 24
    implicitWidth: 300

    Accessible.onPressAction: openShown()
    Keys.onEnterPressed: openShown()
    Keys.onLeftPressed: turn(-1)
    Keys.onReturnPressed: openShown()
    Keys.onRightPressed: turn(1)
    Keys.onSpacePressed: openShown()

    Rectangle {
        id: box

        clip: true
        color: "#0DFFFFFF"
        height: width / root.aspectRatio
        // The pictures take the box's rounded corners (the software renderer shows them square).
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        objectName: "bannerBox"
        radius: 12
        width: root.width - 24
        x: 12
        y: 12

        layer.effect: layer.enabled ? Masks.rounded() : null

        PathView {
            id: carousel

            anchors.fill: parent
            highlightRangeMode: PathView.StrictlyEnforceRange
            interactive: count > 1
            model: root.pictures
            objectName: "carousel"
            pathItemCount: Math.min(count, 3)
            preferredHighlightBegin: 0.5
            preferredHighlightEnd: 0.5
            snapMode: PathView.SnapOneItem

            delegate: BannerPicture {
            }
            path: Path {
                startX: -carousel.width
                startY: carousel.height / 2

                PathLine {
                    x: 2 * carousel.width
                    y: carousel.height / 2
                }
            }

            onCurrentIndexChanged: root.currentIndex = currentIndex

            PointHandler {
                id: touch
            }
        }

        BannerDots {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: -6
            currentIndex: root.currentIndex
        }
    }

    NumberAnimation {
        id: slide

        duration: 800
        easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] // fast out, slow in
        easing.type: Easing.BezierSpline
        property: "offset"
        target: carousel
    }

    Timer {
        interval: 4000
        repeat: true
        running: carousel.count > 1 && !touch.active && !carousel.moving && !root.activeFocus && root.visible

        onTriggered: root.turn(1)
    }

    component BannerPicture: FallbackImage {
        required property var modelData

        asynchronous: true
        fillMode: failed ? Image.Pad : Image.PreserveAspectCrop
        height: carousel.height
        objectName: "bannerPicture"
        // Decoded at the size shown: the service's pictures are about 1000 pixels wide, several
        // times the banner, and each would keep 1.5 MB decoded.
        sourceSize.height: failed ? -1 : Math.ceil(height * Screen.devicePixelRatio)
        sourceSize.width: failed ? 128 : Math.ceil(width * Screen.devicePixelRatio)
        wanted: modelData.image
        width: carousel.width

        TapHandler {
            onTapped: IndexLinks.openLink(parent.modelData.url)
        }
    }
}
