import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core

// The voice sheet at the bottom of the window. It listens while open and shows the recognised
// text live in a field the user may correct; confirming finishes with the field's text once the
// recogniser has stopped, anything else finishes with no result and abandons the listening.
Popup {
    id: root

    property var result: undefined

    signal finished(var result)

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true // takes the keyboard focus from whatever field had it
    modal: true
    objectName: "voiceDialog"
    padding: 0
    parent: Overlay.overlay
    width: parent ? parent.width : 360
    y: parent ? parent.height - height : 0

    background: Rectangle {
        clip: true
        color: Theme.current.surface
        radius: 12

        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: "qrc:/assets/images/bg_voice_input.png"
            verticalAlignment: Image.AlignBottom
        }
    }
    contentItem: ColumnLayout {
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            color: Theme.current.primary
            implicitHeight: 4
            implicitWidth: 64
            radius: 2
        }
        Text {
            Layout.leftMargin: 24
            Layout.topMargin: 24
            color: Theme.current.text
            font.pixelSize: Theme.titleMediumSize
            text: "Hi,你好！ 主人"
        }
        Text {
            Layout.leftMargin: 24
            color: Theme.current.text
            font.bold: true
            font.pixelSize: Theme.titleLargeSize
            text: "今天您有什么需要\n我能帮到您的地方？"
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.preferredHeight: Math.min(field.implicitHeight, 5 * field.lineHeight + field.topPadding + field.bottomPadding)
            Layout.rightMargin: 24

            TextArea {
                id: field

                readonly property real lineHeight: fontMetrics.lineSpacing

                background: null
                color: Theme.current.text
                font.pixelSize: Theme.titleMediumSize
                horizontalAlignment: TextEdit.AlignHCenter
                objectName: "voiceText"
                placeholderText: "点击文字可以输入修改"
                placeholderTextColor: Theme.current.textSecondary
                wrapMode: TextEdit.Wrap

                FontMetrics {
                    id: fontMetrics

                    font: field.font
                }
            }
        }
        RowLayout {
            Layout.bottomMargin: 24
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }
            PickerChoice {
                image: "qrc:/assets/images/ic_close.webp"
                label: "取消"
                objectName: "voiceCancel"

                onClicked: root.close()
            }
            Item {
                Layout.fillWidth: true
            }
            Image {
                id: recording

                Layout.preferredHeight: 128
                Layout.preferredWidth: 128
                objectName: "voiceRecording"
                source: "qrc:/assets/images/ic_recording.webp"
                sourceSize: Qt.size(256, 256)

                SequentialAnimation {
                    id: pulse

                    NumberAnimation {
                        duration: 128
                        easing.type: Easing.InOutQuad
                        from: 1.0
                        property: "scale"
                        target: recording
                        to: 1.2
                    }
                    NumberAnimation {
                        duration: 128
                        easing.type: Easing.InOutQuad
                        property: "scale"
                        target: recording
                        to: 1.0
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            PickerChoice {
                image: "qrc:/assets/images/ic_confirm.webp"
                label: "确认"
                objectName: "voiceConfirm"

                onClicked: session.stop()
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }

    Component.onCompleted: session.start()
    onClosed: {
        session.cancel(); // nothing left to cancel after a confirm
        finished(result);
    }

    VoiceSession {
        id: session

        onRecognized: text => {
            field.text = text;
            pulse.restart();
        }
        onStopped: {
            root.result = field.text;
            root.close();
        }
    }
}
