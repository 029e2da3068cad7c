import QtQuick
import QtTest
import Mirelo.App
import Mirelo.Core

Item {
    id: root

    height: 700
    width: 1000

    Component {
        id: stackComponent

        RouteStack {
            anchors.fill: parent
            initialName: "/core/chat"
            mobileFrame: false
        }
    }

    TestCase {
        function findCancel() {
            const walk = node => {
                if (node.text === "取消" && node.visible && node.clicked)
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

        // The code editor is a dialog of its own, not a route: its cancel closes it and leaves
        // the page under it.
        function test_cancelInAPlainDialogLeavesThePages() {
            const stack = createTemporaryObject(stackComponent, root);
            stack.pushRoute("/core/chat", {});
            tryCompare(stack, "depth", 2);
            let result = "open";
            CodeDialogs.showCodeEditorDialog(stack, null).then(value => result = value);
            tryVerify(() => findCancel() !== null);
            findCancel().clicked();
            tryVerify(() => result === undefined);
            wait(50);
            compare(stack.depth, 2);
        }

        name: "RouteStack"
        when: windowShown
    }
}
