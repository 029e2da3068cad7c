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
    property bool shown: false

    function showForm() {
        const form = desktop ? desktopForm : mobileForm;
        if (frame.sourceComponent === form)
            return;
        if (frame.item)
            Chats.beginFormChange(frame.item);
        frame.sourceComponent = form;
    }

    Component.onCompleted: showForm()
    onDesktopChanged: showForm()

    Loader {
        id: frame

        objectName: "frameLoader"
        anchors.fill: parent
        asynchronous: !root.shown

        onLoaded: root.shown = true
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
