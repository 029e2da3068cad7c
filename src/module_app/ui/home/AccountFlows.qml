pragma Singleton
import QtQuick
import QtQuick.Controls
import Mirelo.Core
import Mirelo.UI

// The logout and unregister questions of the home shell. After a logout from the drawer or an
// unregister, the navigation starts again from a fresh home route.
QtObject {
    id: root

    // The drawer's "delete chats too" choice while its question is shown.
    property bool clearData: false
    readonly property string logoutQuestion: "是否退出登录?"
    readonly property string unregisterQuestion: "注销账号将删除本地所有的消息记录, 以及服务器上与您关联的所有数据, 是否继续要注销账号?"

    readonly property Component clearDataChoice: Component {
        CheckBox {
            checked: root.clearData
            objectName: "clearDataChoice"
            text: "是否删除聊天记录, 删除后无法恢复"

            contentItem: Label {
                color: "red"
                leftPadding: parent.indicator.width + parent.spacing
                text: parent.text
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }

            onToggled: root.clearData = checked
        }
    }

    function desktopLogout(context) {
        return Dialogs.showConfirmDialog(context, logoutQuestion).then(confirmed => {
                if (confirmed === true)
                    UserBLoC.logoutQuietly();
            });
    }

    function drawerLogout(context) {
        clearData = false;
        return Dialogs.showConfirmDialog(context, logoutQuestion, {
                "extraInfo": clearDataChoice
            }).then(confirmed => {
                if (confirmed === true)
                    endAccount(() => UserBLoC.logout(clearData));
            });
    }

    function unregister(context) {
        return Dialogs.showConfirmDialog(context, unregisterQuestion, {
                "confirmText": "继续注销",
                "confirmColor": "red"
            }).then(confirmed => {
                if (confirmed === true)
                    endAccount(() => UserBLoC.unregister());
            });
    }

    // The way home after the account ends; only the latest attempt's, since a failed attempt
    // never hears that the account ended and would otherwise go home again after the next one.
    property var pendingToRoot: null

    function endAccount(start) {
        if (pendingToRoot)
            UserBLoC.accountEnded.disconnect(pendingToRoot);
        const toRoot = () => {
            UserBLoC.accountEnded.disconnect(toRoot);
            root.pendingToRoot = null;
            Navigator.replaceAll("/");
        };
        pendingToRoot = toRoot;
        UserBLoC.accountEnded.connect(toRoot);
        start();
    }
}
