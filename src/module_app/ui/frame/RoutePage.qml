import QtQuick
import Mirelo.Core
import Mirelo.UI

// One route's page: its screen over the route's background image, inside a form when the route
// asks for one. Tells the router when the screen is first built and when the page goes, so the
// route's steps run and its state holder is released after the screen.
FocusScope {
    id: root

    required property var route
    readonly property alias screen: loader.item
    // The form of form routes: a screen finds it with `Navigator.formOf(item)`.
    readonly property bool routeForm: route.form

    // Asks every field of the form (items with `formField` and a `validate()` function) to check
    // itself; true when all pass.
    function validate() {
        let valid = true;
        const walk = node => {
            if (node.formField === true && typeof node.validate === "function")
                valid = node.validate() && valid;
            for (let i = 0; i < node.children.length; ++i)
                walk(node.children[i]);
        };
        walk(root);
        return valid;
    }

    // A screen reader says which page is shown: a page's title, or else its bar's.
    function nameForScreenReaders(screen) {
        if (screen.title === undefined)
            return;
        screen.Accessible.name = Qt.binding(() => screen.title || (screen.header && screen.header.title ? screen.header.title : ""));
    }

    implicitHeight: loader.implicitHeight
    implicitWidth: loader.implicitWidth

    Component.onDestruction: Router.routeRemoved(route.id)

    WidthFittedPicture {
        source: root.route.backgroundImage
        visible: root.route.backgroundImage !== ""
    }

    Loader {
        id: loader

        anchors.fill: parent
        focus: true

        Component.onCompleted: setSource(root.route.screen, root.route.properties)
        onLoaded: {
            root.nameForScreenReaders(item);
            Router.routeBuilt(root.route.id, item);
        }
    }

    // A tap outside a text field closes the on-screen keyboard.
    TapHandler {
        onTapped: if (!(root.Window.activeFocusItem instanceof TextInput) && !(root.Window.activeFocusItem instanceof TextEdit))
            Qt.inputMethod.hide()
    }
}
