pragma Singleton
import QtQuick

// The kit's way to the root navigator: the frame installs `popHandler`, a function that closes
// the topmost route (a page or a dialog) if there is one. Cancel and back buttons call `maybePop`.
QtObject {
    property var popHandler: null

    function maybePop() {
        if (popHandler)
            popHandler();
    }
}
