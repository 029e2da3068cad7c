import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.App
import Mirelo.Core
import Mirelo.UI

Item {
    id: root

    height: 800
    width: 400

    Component {
        id: phoneFrame

        RouteStack {
            anchors.fill: parent
            mobileFrame: true
        }
    }

    TestCase {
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
            return walk(root.Window.contentItem);
        }

        function dialogShown() {
            return findNamed("agreeButton") !== null;
        }

        // Fails when the item sticks out of the dialog frame that holds it (the frame clips it).
        function verifyInsideFrame(item) {
            let frame = item;
            while (frame.parent && frame.parent !== root.Overlay.overlay)
                frame = frame.parent;
            const place = item.mapToItem(frame, 0, 0, item.width, item.height);
            verify(place.x >= 0 && place.x + place.width <= frame.width + 0.5, item.objectName + " " + place + " outside the frame " + frame.width + " wide");
        }

        // Starts the phone home page as a first start would.
        function startHome(agreed) {
            UserBLoC.setProtocolAgreed(agreed);
            const frame = createTemporaryObject(phoneFrame, root);
            tryVerify(() => findNamed("HomeScreen") !== null);
            return frame;
        }

        function test_answers_data() {
            return [{
                    "tag": "agree",
                    "button": "agreeButton",
                    "agreed": true
                }, {
                    "tag": "refuse",
                    "button": "refuseButton",
                    "agreed": false
                }, {
                    "tag": "backdrop",
                    "button": "",
                    "agreed": false
                }];
        }

        // The dialog opens shortly after the first start; each answer leaves the flag as it
        // says, and while it is not true a tap on the page asks again.
        function test_answers(data) {
            startHome(false);
            tryVerify(dialogShown, 1000);
            for (const name of ["agreementText", "agreeButton", "refuseButton"])
                verifyInsideFrame(findNamed(name));
            if (data.button !== "")
                mouseClick(findNamed(data.button));
            else
                mouseClick(root, 5, 5); // outside the dialog
            tryVerify(() => !dialogShown());
            compare(UserBLoC.protocolAgreed.value === true, data.agreed);
            mouseClick(root, root.width / 2, root.height / 2);
            wait(100);
            compare(dialogShown(), !data.agreed);
            if (!data.agreed) {
                compare(findNamed("agreementGuard").enabled, true);
                mouseClick(findNamed("agreeButton"));
                tryVerify(() => !dialogShown());
                compare(findNamed("agreementGuard").enabled, false);
            }
        }

        // The overlay's child that holds `item`: later children lie in front.
        function layerOf(item) {
            let layer = item;
            while (layer.parent && layer.parent !== root.Overlay.overlay)
                layer = layer.parent;
            return Array.prototype.indexOf.call(root.Overlay.overlay.children, layer);
        }

        // A link of the dialog shows its page in front of the dialog, whole; going back from it
        // leaves the dialog as it was, waiting for its answer.
        function test_linkShowsItsPageInFront_data() {
            return [{
                    "tag": "agreement",
                    "link": "terms",
                    "title": "用户使用协议"
                }, {
                    "tag": "privacy policy",
                    "link": "privacy",
                    "title": "隐私政策"
                }];
        }

        function test_linkShowsItsPageInFront(data) {
            failOnWarning(/non-existent property/);
            const frame = startHome(false);
            tryVerify(dialogShown, 1000);
            findNamed("agreementText").linkActivated(data.link);
            tryVerify(() => findNamed("WebScreen") !== null);
            const page = findNamed("WebScreen");
            compare(page.bloc.title, data.title);
            verify(layerOf(page) > layerOf(findNamed("agreeButton")), "the page lies behind the dialog");
            compare(frame.depth, 1);
            RootNavigator.maybePop(); // the page's back button
            tryVerify(() => findNamed("WebScreen") === null);
            verify(dialogShown());
            compare(UserBLoC.protocolAgreed.value === true, false);
        }

        function test_noDialogOnceAccepted() {
            startHome(true);
            wait(400);
            verify(!dialogShown());
            compare(findNamed("agreementGuard").enabled, false);
        }

        name: "Agreement"
        when: windowShown
    }
}
