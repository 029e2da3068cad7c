import QtQuick

// A picture that may fail to load (a network address, a picked file): where it fails, the
// program's icon is shown instead of nothing. A new source is tried again.
Image {
    id: root

    // The picture wanted; `source` follows it, or the icon once it failed.
    property url wanted
    property bool failed: false
    readonly property url failurePicture: "qrc:/assets/images/ic_launcher.png"

    source: failed ? failurePicture : wanted
    sourceSize.width: failed ? 128 : -1

    onStatusChanged: {
        if (status === Image.Error && !failed)
            failed = true;
    }
    onWantedChanged: failed = false
}
