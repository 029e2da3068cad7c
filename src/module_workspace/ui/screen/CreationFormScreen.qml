import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Core
import Mirelo.Workspace

// The creation form of one template: its fields, the streamed text below them, and the bar
// that starts a generation. Closing the page cancels the request still running.
Page {
    id: root

    // The route's holder, which has the template; shown alone (a test), the screen makes its
    // own and hands it `creationTemplate`.
    property var creationTemplate
    property CreationFormBLoC bloc: CreationFormBLoC {
        creationTemplate: root.creationTemplate
    }

    objectName: "CreationFormScreen"

    Component.onDestruction: bloc.dispose()

    background: Rectangle {
        color: Theme.current.background
    }
    header: PreferredAppBar {
        title: root.bloc.title

        ChatIconButton {
            iconColor: "#A4B0FE"
            iconPath: ChatIcons.shareUp
            objectName: "shareButton"

            onClicked: ChatSnapshot.share(content, false)
        }
    }

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.height + start.height
        contentWidth: width

        Column {
            id: content

            bottomPadding: 12
            leftPadding: 24
            rightPadding: 24
            spacing: 12
            topPadding: 24
            width: parent.width

            Repeater {
                model: root.bloc.fieldCount

                TemplateField {
                    bloc: root.bloc
                    width: content.width - 48
                }
            }
            WorkOutput {
                text: root.bloc.outputText
                width: content.width - 48
            }
        }
    }
    StartButton {
        id: start

        anchors.bottom: parent.bottom
        width: parent.width

        onSubmitted: {
            Qt.inputMethod.commit();
            const form = Navigator.formOf(root);
            if (!form)
                root.bloc.submit();
            else if (form.validate())
                root.bloc.createWork();
        }
    }
}
