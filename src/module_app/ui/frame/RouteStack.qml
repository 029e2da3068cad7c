import QtQuick
import QtQuick.Controls
import Mirelo.Core
import Mirelo.UI

// The global navigator of a frame: the page stack whose routes come from the route function,
// with dialog routes opening over it. Code without a screen reaches it through `Navigator`, the
// kit's cancel and back buttons through `RootNavigator`.
PageStack {
    id: root

    property string initialName: "/"
    // Dialog routes still open, oldest first; they lie over every page.
    property var dialogs: []

    // Shows the route for `name`; the Promise resolves with the route's result, or undefined
    // when it closes without one.
    function pushRoute(name, args) {
        const route = Router.route(name, args || {}, mobileFrame);
        if (route.presentation === "dialog")
            return openDialog(route);
        if (!route.missing && (dialogs.length > 0 || RootNavigator.openDialogs.length > 0))
            return openLayer(route);
        return showRoute(route, false);
    }

    // A page asked for from an open dialog (an agreement's link, a login dialog's consent row)
    // goes in front of it: pushed on the stack it would lie unseen beneath the dialog.
    function openLayer(route) {
        return new Promise(resolve => {
            const layer = pageLayer.createObject(root, {
                    "route": route
                });
            RootNavigator.dialogOpened(layer);
            layer.closed.connect(() => {
                    RootNavigator.dialogClosed(layer);
                    resolve(layer.result);
                    layer.destroy();
                });
            layer.open();
        });
    }

    // A dialog route takes the place of the top dialog, a page that of the top page.
    function replaceRoute(name, args) {
        const route = Router.route(name, args || {}, mobileFrame);
        if (route.presentation === "dialog") {
            closeTopDialog(undefined);
            return openDialog(route);
        }
        return showRoute(route, true);
    }

    // Closes the topmost route, a dialog before any page, handing it `result`.
    function popRoute(result) {
        if (!closeTopDialog(result))
            popPage(result);
    }

    // Closes every dialog and the pages above the route `path`.
    function popUntil(path) {
        dialogs.slice().reverse().forEach(dialog => dialog.close());
        popPagesUntil(path);
    }

    function closeTopDialog(result) {
        if (dialogs.length === 0)
            return false;
        dialogs[dialogs.length - 1].finish(result);
        return true;
    }

    // Removes every route, then shows `name` alone.
    function replaceAll(name) {
        const open = dialogs;
        dialogs = [];
        open.forEach(dialog => dialog.close());
        clearPages();
        showPage(Router.route(name, {}, mobileFrame), false);
    }

    function openDialog(route) {
        return new Promise(resolve => {
            const dialog = routeDialog.createObject(root, {
                    "route": route
                });
            dialogs = dialogs.concat([dialog]);
            dialog.finished.connect(result => {
                    dialogs = dialogs.filter(other => other !== dialog);
                    resolve(result);
                    dialog.destroy();
                });
            dialog.open();
        });
    }

    // Back buttons and keys: routes that block going back stay.
    function popTop() {
        if (dialogs.length > 0) {
            if (!dialogs[dialogs.length - 1].backBlocked)
                closeTopDialog(undefined);
        } else if (!backBlocked()) {
            popPage(undefined);
        }
    }

    focus: true

    Component.onCompleted: {
        replaceAll(initialName);
        Navigator.attach(root);
        RootNavigator.popHandler = popTop;
    }
    Component.onDestruction: {
        Navigator.detach(root);
        if (RootNavigator.popHandler === popTop)
            RootNavigator.popHandler = null;
    }
    Keys.onBackPressed: event => {
        event.accepted = depth > 1 || dialogs.length > 0;
        popTop();
    }

    Connections {
        function onPopRequested(result) {
            root.popRoute(result);
        }

        function onPushRequested(name, args) {
            root.pushRoute(name, args);
        }

        function onReplaceAllRequested(name) {
            root.replaceAll(name);
        }

        target: Navigator
    }

    Component {
        id: pageLayer

        PageLayer {
            mobileFrame: root.mobileFrame
        }
    }

    Component {
        id: routeDialog

        RouteDialog {
            mobileFrame: root.mobileFrame
        }
    }
}
