import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// One creation with its listen and copy marks, reached through a link of the program's own
// scheme. It shows a sample text.
Page {
    id: root

    objectName: "CreationDetailScreen"

    background: Rectangle {
        color: Theme.current.background
    }
    header: PreferredAppBar {
        title: "创作详情"
    }

    Rectangle {
        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.top: parent.top
        border.color: Theme.current.textSecondary
        color: "transparent"
        height: sample.height
        radius: 12

        Text {
            id: sample

            bottomPadding: 12
            color: Theme.current.text
            leftPadding: 12
            objectName: "sampleText"
            rightPadding: 12
            text: "我的父亲是一个沉默寡言的人".repeat(8)
            topPadding: 36
            width: parent.width
            wrapMode: Text.Wrap
        }
        // Straddles the box's top edge at its right end. The marks do not react to taps.
        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: 12
            border.color: "white"
            color: Theme.current.background
            height: 28
            radius: 14
            width: marks.width + 16
            y: -height / 2

            Row {
                id: marks

                anchors.centerIn: parent
                spacing: 8

                Image {
                    height: 18
                    source: "qrc:/assets/images/ic_earphone.webp"
                    width: 18
                }
                ChatIcon {
                    color: "white"
                    path: ChatIcons.copy
                    size: 18
                }
            }
        }
    }
}
