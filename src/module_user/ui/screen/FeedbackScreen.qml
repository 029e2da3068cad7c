import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The phone feedback page: the opening words, the text, up to four pictures and the submit
// button. After a success the page stays as it is.
Page {
    id: root

    required property FeedbackBLoC bloc

    objectName: "FeedbackScreen"

    background: Rectangle {
        color: Theme.current.pageBackground
    }
    header: PreferredAppBar {
        title: "意见与反馈"
    }

    Flickable {
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: column.implicitHeight + 48

        Column {
            id: column

            spacing: 16
            width: parent.width - 32
            x: 16
            y: 16

            FeedbackIntro {
                width: column.width
            }

            FeedbackContentField {
                bloc: root.bloc
                width: column.width
            }

            Text {
                color: Theme.current.text
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                text: "图片材料 <font color=\"#959B9D\" size=\"2\">可选</font>"
                textFormat: Text.StyledText
            }

            Rectangle {
                color: "#272A4E"
                height: pictures.implicitHeight + 32
                radius: 8
                width: column.width

                Column {
                    id: pictures

                    anchors.left: parent.left
                    anchors.margins: 16
                    anchors.right: parent.right
                    anchors.top: parent.top
                    spacing: 12

                    Text {
                        color: Theme.current.text
                        font.pixelSize: Theme.bodySize
                        objectName: "imageCounter"
                        text: "图片上传(" + root.bloc.images.length + "/4)"
                    }

                    ImageGrid {
                        images: root.bloc.images
                        objectName: "imageGrid"
                        width: pictures.width

                        onMoved: (from, to) => root.bloc.moveImage(from, to)
                        onPicked: paths => root.bloc.images = paths
                        onRemoved: index => root.bloc.removeImage(index)
                    }
                }
            }

            StadiumButton {
                objectName: "feedbackSubmit"
                text: "提交"
                width: column.width

                onClicked: root.bloc.feedback()
            }
        }
    }
}
