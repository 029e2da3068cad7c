import QtQuick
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
