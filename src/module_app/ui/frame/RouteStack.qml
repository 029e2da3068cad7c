import QtQuick
import QtQuick.Controls
import Mirelo.Core
import Mirelo.UI

// The global navigator of a frame: a page stack whose routes come from the route function.
// Pages are pushed on it; dialog routes open over it. Code without a screen reaches it through
// `Navigator`, the kit's cancel and back buttons through `RootNavigator`.
StackView {
    id: root

    required property bool mobileFrame
    property string initialName: "/"

    // Routes still waiting for their result, oldest first: {item, resolve} for pages,
    // {dialog} for dialog routes (their Promise resolves when the dialog closes).
    property var pending: []

    // Shows the route for `name`; the Promise resolves with the route's result, or undefined
    // when it closes without one.
    function pushRoute(name, args) {
        const route = Router.route(name, args || {}, mobileFrame);
        if (route.presentation === "dialog")
            return openDialog(route);
        return new Promise(resolve => {
            const item = push(route.screen, route.properties);
            pending.push({
                    "item": item,
                    "resolve": resolve
                });
        });
    }

    // Closes the topmost route, a dialog before any page, handing it `result`.
    function popRoute(result) {
        const top = pending.length > 0 ? pending[pending.length - 1] : null;
        if (top && top.dialog) {
            top.dialog.finish(result);
            return;
        }
        if (depth <= 1)
            return;
        if (top && top.item === currentItem) {
            pending.pop();
            top.resolve(result);
        }
        pop();
    }

    // Removes every route, then shows `name` alone.
    function replaceAll(name) {
        const route = Router.route(name, {}, mobileFrame);
        const waiting = pending;
        pending = [];
        waiting.forEach(entry => entry.dialog ? entry.dialog.close() : entry.resolve(undefined));
        clear(StackView.Immediate);
        push(route.screen, route.properties, StackView.Immediate);
    }

    function openDialog(route) {
        return new Promise(resolve => {
            const dialog = routeDialog.createObject(root, {
                    "route": route
                });
            const entry = {
                "dialog": dialog
            };
            pending.push(entry);
            dialog.finished.connect(result => {
                    pending = pending.filter(other => other !== entry);
                    resolve(result);
                    dialog.destroy();
                });
            dialog.open();
        });
    }

    function popTop() {
        popRoute(undefined);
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
        event.accepted = depth > 1;
        popTop();
    }

    Connections {
        function onPushRequested(name, args) {
            root.pushRoute(name, args);
        }

        function onPopRequested(result) {
            root.popRoute(result);
        }

        function onReplaceAllRequested(name) {
            root.replaceAll(name);
        }

        target: Navigator
    }

    Component {
        id: routeDialog

        RouteDialog {
        }
    }
}
