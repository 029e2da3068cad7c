import QtQuick
import QtTest
import Mirelo.App
import Mirelo.Core

// A test case over a frame's route stack in a phone or a desktop form, with ways to find what it
// shows.
TestCase {
    id: root

    // The item the stacks are made in.
    required property Item host

    // A frame's stack showing home, on a phone or on a desktop (the platform decides how routes
    // are shown, the frame only the layout).
    // The phone home fetches a logged-in user's profile when it shows; the stack is given once
    // that has come back, so a profile a test shows afterwards stays.
    function makeStack(phone) {
        testShare.actAsPhone(phone);
        profileChanges.clear();
        const stack = createTemporaryObject(phone ? phoneStack : desktopStack, host);
        if (phone && UserBLoC.isLoggedIn())
            tryVerify(() => profileChanges.count > 0, 5000, "the home never fetched the profile");
        return stack;
    }

    function cleanup() {
        testShare.actAsPhone(false);
    }

    // The visible item named `name`, dialogs included.
    function findNamed(name) {
        const walk = node => {
            if (node.objectName === name && node.visible)
                return node;
            for (let i = 0; i < node.children.length; ++i) {
                const found = walk(node.children[i]);
                if (found)
                    return found;
            }
            return null;
        };
        return walk(host.Window.contentItem);
    }

    // Shows the route on the stack and waits until its page has slid into place.
    function open(stack, name) {
        stack.pushRoute(name, {});
        tryCompare(stack, "busy", false);
        wait(150); // dialogs fade in
    }

    // Waits for the item named `name` and gives it.
    function waitForNamed(name) {
        tryVerify(() => findNamed(name) !== null, 5000, name + " never showed");
        return findNamed(name);
    }

    when: windowShown

    SignalSpy {
        id: profileChanges

        signalName: "changed"
        target: UserBLoC.user
    }

    Component {
        id: phoneStack

        RouteStack {
            anchors.fill: parent
            mobileFrame: true
        }
    }

    Component {
        id: desktopStack

        RouteStack {
            anchors.fill: parent
            mobileFrame: false
        }
    }
}
