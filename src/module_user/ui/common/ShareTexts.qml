pragma Singleton
import QtQuick
import Mirelo.Constant
import Mirelo.Core

// What the share centre and the poster show of the logged-in user: their own invitation code and
// the name the poster invites in.
QtObject {
    readonly property var profile: UserBLoC.user.value
    // "000000" for a profile without a code, nothing without a profile.
    readonly property string ownCode: !profile ? "" : (profile.invite_code || "000000")
    readonly property string inviterName: profile && profile.nickname ? profile.nickname : "Mirelo用户"
    readonly property string bannerText: "您的好友" + inviterName + ", 邀请您加入" + S.app_name
}
