import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Framework
import Mirelo.Workspace

// The user's creations, reached through a link of the program's own scheme.
Page {
    id: root

    property MyCreationBLoC bloc: MyCreationBLoC {
    }

    objectName: "MyCreationScreen"

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    background: Rectangle {
        color: Theme.current.background
    }
    header: PreferredAppBar {
        title: "我的创作"
    }

    StateView {
        anchors.fill: parent
        anchors.margins: 16
        source: root.bloc.creationList

        // No item view exists: the list always loads empty.
        content: ListView {
            model: root.bloc.creationList.value
            spacing: 12
        }
    }
}
