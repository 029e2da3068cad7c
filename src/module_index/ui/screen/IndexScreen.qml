import QtQuick
import Mirelo.Index

// The mobile session index: the banner, the strip of recent sessions and the suggested opening
// messages, scrolling above the quick-start bar.
Item {
    id: root

    property IndexBLoC bloc: IndexBLoC {
    }
    // Room kept clear at the bottom for a bar over the page.
    property real bottomInset: 0

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    // Clipped: the home's top bar is transparent, and content scrolled under it would run into
    // the logo.
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.height
        contentWidth: width

        Column {
            id: content

            width: parent.width

            BannerAd {
                banner: root.bloc.shownBanner
                width: parent.width
            }
            SessionStrip {
                bloc: root.bloc
                topPadding: 16
                width: parent.width
            }
            PresetBox {
                topPadding: 16
                width: parent.width
            }
            // Room to scroll the content clear of the quick-start bar.
            Item {
                height: 128 + root.bottomInset
                width: 1
            }
        }
    }

    QuickStart {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomInset
        bloc: root.bloc
        width: parent.width
    }
}
