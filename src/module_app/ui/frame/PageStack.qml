import QtQuick
import QtQuick.Controls
import Mirelo.Core

// A navigator of route pages: the frame's, or the inner one of a dialog route. Screens reach the
// one they lie in through `Navigator.nearest(item)`.
StackView {
    id: root

    required property bool mobileFrame
    readonly property bool routeNavigator: true
    // Who waits for each page's result, bottom first: {page, resolve}.
    property var openers: []
    // Full-screen-dialog pages slide up instead of in from the side.
    property bool slideUp: false
    // The page being closed while its picture is taken.
    property Item closingPage: null

    // Gives the page of the route for `name` instead of the top page; a Promise of its result.
    function replaceRoute(name, args) {
        return showRoute(Router.route(name, args || {}, mobileFrame), true);
    }

    function pushRoute(name, args) {
        return showRoute(Router.route(name, args || {}, mobileFrame), false);
    }

    // A name no router knows never stacks a second home: the router has warned, and the pages
    // stay as they are.
    function showRoute(route, replacingTop) {
        if (route.missing && depth > 0)
            return Promise.resolve(undefined);
        return showPage(route, replacingTop);
    }

    function showPage(route, replacingTop) {
        return new Promise(resolve => {
            slideUp = route.fullScreenDialog;
            let page;
            if (replacingTop && depth > 0) {
                const replaced = openers.pop();
                page = replace(currentItem, routePage, {
                        "route": route
                    });
                if (replaced)
                    replaced.resolve(undefined);
            } else {
                page = push(routePage, {
                        "route": route
                    }, depth === 0 ? StackView.Immediate : StackView.PushTransition);
            }
            openers.push({
                    "page": page,
                    "resolve": resolve
                });
        });
    }

    // Closes the top page, handing `result` to whoever opened it. The bottom page stays. The
    // page beneath takes taps at once (a stack animating a page refuses every tap until it is
    // done, so a quick tap after going back was lost): the closing page leaves at once, and a
    // picture of it slides away over the page beneath.
    function popPage(result) {
        if (depth <= 1)
            return false;
        const leaving = currentItem;
        if (leaving === closingPage)
            return true; // already on its way out
        const top = openers.pop();
        const close = () => {
            closingPage = null;
            if (currentItem === leaving)
                pop(StackView.Immediate); // one page: a null first argument would pop to the bottom
            if (top)
                top.resolve(result);
        };
        const down = leaving.route.fullScreenDialog;
        closingPage = leaving;
        const grabbing = leaving.visible && width > 0 && height > 0 && leaving.grabToImage(picture => {
                leavingPicture.slideAway(picture.url, down);
                close();
            });
        if (!grabbing)
            close();
        return true;
    }

    // Closes pages from the top until the route `path` is on top (or only the bottom is left).
    function popPagesUntil(path) {
        let target = null;
        for (let i = depth - 1; i >= 0 && !target; --i) {
            const page = get(i, StackView.DontLoad);
            if (page && page.route.path === path)
                target = page;
        }
        target = target || get(0, StackView.DontLoad);
        while (openers.length > 0 && openers[openers.length - 1].page !== target)
            openers.pop().resolve(undefined);
        if (currentItem !== target)
            pop(target);
    }

    // Whether back keys and back buttons are refused by the top page.
    function backBlocked() {
        return !!currentItem && currentItem.route.backBlocked;
    }

    function clearPages() {
        const waiting = openers;
        openers = [];
        clear(StackView.Immediate);
        waiting.forEach(opener => opener.resolve(undefined));
    }

    popExit: Transition {
        PropertyAnimation {
            duration: 250
            easing.type: Easing.InCubic
            property: root.slideUp ? "y" : "x"
            to: root.slideUp ? root.height : root.width
        }
    }
    pushEnter: Transition {
        PropertyAnimation {
            duration: 250
            easing.type: Easing.OutCubic
            from: root.slideUp ? root.height : root.width
            property: root.slideUp ? "y" : "x"
            to: 0
        }
    }
    pushExit: Transition {
        PauseAnimation {
            duration: 250
        }
    }
    popEnter: Transition {
        PauseAnimation {
            duration: 0
        }
    }
    replaceEnter: pushEnter
    replaceExit: Transition {
        PauseAnimation {
            duration: 250
        }
    }

    // The picture of a closed page, sliding off the way the page came in; it takes no taps.
    Image {
        id: leavingPicture

        function slideAway(url, down) {
            source = url;
            x = 0;
            y = 0;
            slide.property = down ? "y" : "x";
            slide.to = down ? root.height : root.width;
            visible = true;
            slide.restart();
        }

        height: root.height
        objectName: "leavingPicture"
        visible: false
        width: root.width
        z: 100

        NumberAnimation {
            id: slide

            duration: 250
            easing.type: Easing.InCubic
            target: leavingPicture

            onFinished: {
                leavingPicture.visible = false;
                leavingPicture.source = "";
            }
        }
    }

    Component {
        id: routePage

        RoutePage {
        }
    }
}
