import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The consent row of the login screens: a check box that follows and sets the agreement flag,
// and the links to the user agreement and the privacy policy. Desktops open them in the system
// browser, phones in the in-app web page.
Row {
    id: root

    property bool mobile: false
    readonly property string termsText: mobile ? " 《用户协议》 " : " 用户协议 "
    readonly property string privacyText: mobile ? " 《隐私协议》 " : " 隐私协议 "

    spacing: 4

    CheckBox {
        id: check

        Accessible.name: "我已阅读并同意Mirelo的用户协议和隐私协议"
        anchors.verticalCenter: parent.verticalCenter
        checked: UserBLoC.protocolAgreed.value === true
        objectName: "protocolCheck"
        padding: 0

        // A tap sets the flag; the box then follows the flag again.
        onToggled: {
            UserBLoC.setProtocolAgreed(checked);
            checked = Qt.binding(() => UserBLoC.protocolAgreed.value === true);
        }
    }

    Label {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.current.text
        font.pixelSize: Theme.scaled(12)
        linkColor: root.mobile ? Theme.current.primary : Theme.current.text
        text: "我已阅读并同意Mirelo的" + link("terms", root.termsText) + "和" + link("privacy", root.privacyText)
        textFormat: Text.StyledText

        function link(target, label) {
            const shown = root.mobile ? label : "<b>" + label + "</b>";
            return "<a href=\"" + target + "\">" + shown + "</a>";
        }

        onLinkActivated: link => {
            if (root.mobile)
                link === "terms" ? Launch.termsOfService() : Launch.privacyPolicy();
            else
                LinkOpener.open(link === "terms" ? Launch.termsOfServiceUrl : Launch.privacyPolicyUrl);
        }

        HoverHandler {
            cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
