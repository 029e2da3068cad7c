import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.User

// The desktop feedback: the title, the opening words, the text and the submit button; no
// pictures. After a success it stays as it is.
Column {
    id: root

    required property FeedbackBLoC bloc

    objectName: "FeedbackDest"
    spacing: 16

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.current.text
        font.pixelSize: Theme.titleLargeSize
        font.weight: Font.DemiBold
        text: "反馈与建议"
    }

    FeedbackIntro {
        width: root.width
    }

    FeedbackContentField {
        bloc: root.bloc
        width: root.width
    }

    StadiumButton {
        objectName: "feedbackSubmit"
        text: "提交"
        width: root.width

        onClicked: root.bloc.feedback()
    }
}
