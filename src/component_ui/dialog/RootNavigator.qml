pragma Singleton
import QtQuick

// The kit's way to the root navigator: the frame installs `popHandler`, a function that closes
// the topmost route (a page or a dialog) if there is one. Cancel and back buttons call `maybePop`,
// which first closes the newest dialog opened through `Dialogs.open`: those are not routes, and
// lie over every route.
QtObject {
    property var popHandler: null
    // Dialogs opened through Dialogs.open and still open, newest last.
    property var openDialogs: []
    // How many dialog frames (DialogForm, of any kind) are open now: while one is, the window's
    // shortcuts leave the keys to it.
    property int openForms: 0

    function dialogOpened(dialog) {
        openDialogs = openDialogs.concat([dialog]);
    }

    function dialogClosed(dialog) {
        openDialogs = openDialogs.filter(other => other !== dialog);
    }

    function maybePop() {
        // A dialog destroyed without closing (its window went away) leaves a null behind.
        openDialogs = openDialogs.filter(dialog => !!dialog);
        if (openDialogs.length > 0)
            openDialogs[openDialogs.length - 1].close();
        else if (popHandler)
            popHandler();
    }
}
