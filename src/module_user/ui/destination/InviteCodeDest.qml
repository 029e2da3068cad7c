import QtQuick
import Mirelo.UI
import Mirelo.User

// The invitation-code form in the desktop login dialog after a registration: a centred title
// without a back button; the dialog can't be closed from here but by "跳过" or a code.
Column {
    id: root

    required property InviteCodeBLoC bloc

    objectName: "InviteCodeDest"
    width: 400

    PreferredAppBar {
        automaticallyImplyLeading: false
        backgroundColor: "transparent"
        centerTitle: true
        title: "邀请码"
        width: parent.width
    }

    InviteCodeForm {
        bloc: root.bloc
        height: 360
        width: parent.width
    }
}
