import QtQuick
import QtQuick.Controls
import Mirelo.UI

// The generated text as it streams in, selectable, with a copy button that fades in once the
// text is longer than 8 characters.
Item {
    id: root

    required property string text

    implicitHeight: text === "" ? 0 : box.height + 24
    visible: text !== ""

    Rectangle {
        id: box

        color: "#272A4E"
        height: output.implicitHeight
        radius: 12
        width: parent.width
        y: 12

        TextEdit {
            id: output

            color: "white"
            objectName: "workOutputText"
            padding: 16
            readOnly: true
            rightPadding: 56
            selectByMouse: true
            text: root.text
            width: parent.width
            wrapMode: TextEdit.Wrap
        }
        AbstractButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.top: parent.top
            anchors.topMargin: 8
            enabled: opacity > 0
            height: 28
            objectName: "copyButton"
            opacity: root.text.length > 8 ? 1 : 0
            width: 40

            background: Rectangle {
                radius: 32

                gradient: Gradient {
                    GradientStop {
                        color: "#5355EA"
                        position: 0
                    }
                    GradientStop {
                        color: "#8F99FA"
                        position: 1
                    }
                }
            }
            contentItem: Image {
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/images/ic_copy.webp"
                sourceSize.height: 36
            }
            Behavior on opacity  {
                NumberAnimation {
                    duration: 320
                }
            }

            onClicked: MarkdownActions.copy(root.text)
        }
    }
}
