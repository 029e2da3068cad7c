import QtQuick
import Mirelo.UI
import Mirelo.Workspace

// The phone's template catalogue: the writing templates in a two-column grid; a tap opens the
// template's creation form.
Item {
    id: root

    property WorkspaceBLoC bloc: WorkspaceBLoC {
    }
    // Room kept clear at the bottom for a bar over the page.
    property real bottomInset: 0

    objectName: "WorkspaceScreen"

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    CatalogueGrid {
        anchors.fill: parent
        bottomInset: root.bottomInset
        source: root.bloc.templateList

        delegate: Item {
            required property int index
            required property var modelData

            height: GridView.view.cellHeight
            width: GridView.view.cellWidth

            TemplateItem {
                creationTemplate: parent.modelData
                height: parent.height - 12
                width: parent.width - 12

                onTapped: root.bloc.openTemplate(parent.index)
            }
        }
    }
}
