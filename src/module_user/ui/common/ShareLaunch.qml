pragma Singleton
import QtQuick
import Mirelo.Core

// The share screens other pages open.
QtObject {
    // The poster, on the navigator nearest to `context` (inside the share dialog on desktops).
    function posterDest(context) {
        return Navigator.openNear(context, "/user/poster");
    }
}
