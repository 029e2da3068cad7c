import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The camera-or-gallery sheet at the bottom of the window. It stays open while the picker runs
// and finishes with the picked image, or no result.
Popup {
    id: root

    property string title
    property var result: undefined
    property bool picking: false

    signal finished(var result)

    function run(operation) {
        picking = true;
        operation(root.contentItem).then(media => {
                result = media;
                close();
            });
    }

    closePolicy: picking ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true // takes the keyboard focus from whatever field had it
    modal: true
    padding: 24
    parent: Overlay.overlay
    width: parent ? parent.width : 360
    y: parent ? parent.height - height : 0

    background: Rectangle {
        color: Theme.current.surfaceVariant
        radius: 16
    }

    contentItem: Column {
        spacing: 24

        Text {
            color: Theme.current.text
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.DemiBold
            text: root.title
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Math.max(48, root.availableWidth / 3)

            PickerChoice {
                image: "qrc:/assets/images/ic_xuanzepaizhao.webp"
                label: S.camera
                objectName: "pickCamera"

                onClicked: root.run(Pickers.takePhoto)
            }

            PickerChoice {
                image: "qrc:/assets/images/ic_xuanzexiangce.webp"
                label: S.gallery
                objectName: "pickGallery"

                onClicked: root.run(Pickers.pickImage)
            }
        }
    }

    onClosed: finished(result)
}
