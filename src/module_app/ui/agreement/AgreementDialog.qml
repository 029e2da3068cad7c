import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// Asks the user to accept the user agreement and the privacy policy. "同意" and "拒绝" write the
// answer into the user state; a tap on the backdrop closes without one.
DialogForm {
    id: root

    function answer(agreed) {
        UserBLoC.setProtocolAgreed(agreed);
        finish(agreed);
    }

    bubbles: false
    leftMargin: 40
    maximumWidth: 340
    rightMargin: 40
    objectName: "agreementDialog"

    Column {
        id: column

        spacing: 0
        width: Math.min(340, root.parent ? root.parent.width - 80 : 340)

        Item {
            height: 24
            width: 1
        }

        Label {
            color: Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            leftPadding: 24
            rightPadding: 24
            text: S.user_term_privacy_policy
            width: column.width
            wrapMode: Text.Wrap // a larger text size takes two lines
        }

        Item {
            height: 16
            width: 1
        }

        Label {
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            lineHeight: 1.3
            linkColor: Theme.current.primary
            objectName: "agreementText"
            text: "欢迎使用「" + S.app_name + "」App ！我们非常重视您的隐私保护和个人信息保护，使用本软件的过程中，我们会严格按照法律规定收集存储和使用您的个人信息，未经您同意，我们不会提供给任何第三方使用。您可以阅读" + "<a href=\"terms\">" + S.user_terms_of_service + "</a>及<a href=\"privacy\">" + S.privacy_policy + "</a>全文了解详细信息。如您同意，请点击“同意”开始接受我们的服务。"
            leftPadding: 24
            rightPadding: 24
            textFormat: Text.StyledText
            // Full width with the inset as padding, so the column (and the frame) is as wide.
            width: column.width
            wrapMode: Text.Wrap

            onLinkActivated: link => link === "terms" ? Launch.termsOfService() : Launch.privacyPolicy()

            HoverHandler {
                cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }

        Item {
            height: 12
            width: 1
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            Button {
                id: refuse

                objectName: "refuseButton"
                text: "拒绝"
                width: 120

                background: Rectangle {
                    border.color: Theme.current.error
                    border.width: 1
                    color: "transparent"
                    implicitHeight: 40
                    radius: height / 2
                }
                contentItem: Text {
                    color: Theme.current.error
                    font.pixelSize: Theme.bodySize
                    horizontalAlignment: Text.AlignHCenter
                    text: refuse.text
                    verticalAlignment: Text.AlignVCenter
                }

                onClicked: root.answer(false)
            }

            PillButton {
                objectName: "agreeButton"
                text: "同意"
                width: 120

                onClicked: root.answer(true)
            }
        }

        Item {
            height: 12
            width: 1
        }
    }
}
