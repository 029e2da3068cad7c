import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.User

// The label "反馈内容" over the multi-line field bound to the feedback's text.
Column {
    id: root

    required property FeedbackBLoC bloc

    spacing: 8

    Text {
        color: Theme.current.text
        font.pixelSize: Theme.bodySize
        font.weight: Font.Medium
        text: "反馈内容"
    }

    FilledTextArea {
        id: field

        area.objectName: "feedbackContent"
        maximumLines: 8
        text: root.bloc.contentController.text
        width: root.width
    }

    Connections {
        function onTextChanged() {
            root.bloc.contentController.text = field.text;
        }

        target: field.area
    }
}
