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

    // Shows the route for `name`; a dialog route resolves its Promise when it closes.
    function pushRoute(name, args) {
        const route = Router.route(name, args || {}, mobileFrame);
        if (route.presentation === "dialog")
            return openDialog(route);
        push(route.screen, route.properties);
        return Promise.resolve(undefined);
    }

    // Removes every route, then shows `name` alone.
    function replaceAll(name) {
        const route = Router.route(name, {}, mobileFrame);
        clear(StackView.Immediate);
        push(route.screen, route.properties, StackView.Immediate);
    }

    function openDialog(route) {
        return new Promise(resolve => {
            const dialog = routeDialog.createObject(root, {
                    "route": route
                });
            dialog.finished.connect(result => {
                    resolve(result);
                    dialog.destroy();
                });
            dialog.open();
        });
    }

    function popTop() {
        if (depth > 1)
            pop();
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
