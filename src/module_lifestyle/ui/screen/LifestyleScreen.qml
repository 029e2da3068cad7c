import QtQuick
import Mirelo.UI
import Mirelo.Lifestyle

// The phone's assistant catalogue: the assistants in a two-column grid; a tap opens the
// assistant's own chat.
Item {
    id: root

    property LifestyleBLoC bloc: LifestyleBLoC {
    }
    // Room kept clear at the bottom for a bar over the page.
    property real bottomInset: 0

    objectName: "LifestyleScreen"

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    CatalogueGrid {
        anchors.fill: parent
        bottomInset: root.bottomInset
        source: root.bloc.lifestyleList

        delegate: Item {
            required property int index
            required property var modelData

            height: GridView.view.cellHeight
            width: GridView.view.cellWidth

            LifestyleItem {
                assistant: parent.modelData
                height: parent.height - 12
                width: parent.width - 12

                onTapped: root.bloc.openAssistant(parent.index)
            }
        }
    }
}
