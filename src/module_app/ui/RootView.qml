import QtQuick
import Mirelo.App
import Mirelo.Core

// Shows the frame form that fits the space it is given, switching when a resize crosses ratio 1.
// The first form is built behind the window's first frame, over the next frames, so the window
// shows at once; a later switch is made in one go, and chats answering meanwhile carry on in the
// new form.
Item {
    id: root

    readonly property bool desktop: FrameForm.isDesktop(width, height)
    // The window has been shown: its size is the one it opens with (a size asked on the command
    // line, or a full screen), not the first size it was declared with.
    readonly property bool placed: Window.window !== null && Window.window.visible
    property bool shown: false

    function showForm() {
        // Before the window shows, its shape is not decided yet; while the first form is still
        // being built, it is finished first and the switch made after it.
        if (!placed || frame.status === Loader.Loading)
            return;
        const form = desktop ? desktopForm : mobileForm;
        if (frame.sourceComponent === form)
            return;
        if (frame.item)
            Chats.beginFormChange(frame.item);
        frame.sourceComponent = form;
    }

    onPlacedChanged: showForm()
    onDesktopChanged: showForm()

    Loader {
        id: frame

        objectName: "frameLoader"
        anchors.fill: parent
        asynchronous: !root.shown

        onLoaded: {
            root.shown = true;
            root.showForm(); // a turn made while it was being built
        }
    }

    Component {
        id: desktopForm

        MireloDesktopApp {
        }
    }

    Component {
        id: mobileForm

        MireloMobileApp {
        }
    }
}
