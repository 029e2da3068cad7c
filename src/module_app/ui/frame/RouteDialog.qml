import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI

// A dialog-style route: its screen inside the common dialog frame, over the route's background
// image. Routes that carry their own navigator open follow-up screens inside the same dialog;
// closing its last page closes the dialog.
DialogForm {
    id: root

    required property var route
    required property bool mobileFrame
    // Going back is refused by the route, or by the page on top of its own navigator (the login
    // dialog once it shows the invitation-code form).
    readonly property var innerTop: route.innerNavigator && contentItem.item ? contentItem.item.currentItem : null
    readonly property bool backBlocked: route.backBlocked || (!!innerTop && innerTop.route.backBlocked)

    Overlay.modal: route.transparentBackdrop ? clearBackdrop : blurredBackdrop
    bubbles: route.bubbles
    closePolicy: backBlocked ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    frameImage: route.backgroundImage

    // A loader's implicit size is its item's (and cannot be set).
    contentItem: Loader {
        sourceComponent: root.route.innerNavigator ? innerNavigator : singlePage
    }

    Component {
        id: singlePage

        RoutePage {
            route: root.route
        }
    }

    Component {
        id: innerNavigator

        PageStack {
            // Closing the bottom page closes the dialog.
            function popRoute(result) {
                if (!popPage(result))
                    root.finish(result);
            }

            function popUntil(path) {
                popPagesUntil(path);
            }

            implicitHeight: currentItem ? currentItem.implicitHeight : 0
            implicitWidth: currentItem ? currentItem.implicitWidth : 0
            mobileFrame: root.mobileFrame

            Component.onCompleted: showPage(root.route, false)
        }
    }

    Component {
        id: clearBackdrop

        Rectangle {
            color: "transparent"
        }
    }

    Component {
        id: blurredBackdrop

        BlurredBackdrop {
        }
    }
}
