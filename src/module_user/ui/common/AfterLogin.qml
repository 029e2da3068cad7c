pragma Singleton
import QtQuick
import Mirelo.Core

// Where a login leads: a known user back home, a new one to the invitation code, in place of the
// page that logged in (inside the login dialog on desktops).
QtObject {
    function afterLogin(context, knownUser) {
        if (knownUser)
            Navigator.popUntil("/app/home");
        else
            Navigator.replaceNear(context, "/user/invite_code");
    }
}
