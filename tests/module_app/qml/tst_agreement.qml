import QtQuick
import QtQuick.Controls
import QtTest
import Mirelo.App
import Mirelo.Core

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
