import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core
import Mirelo.Index

// The search over every chat in one piece: the field, a button that leaves the search, and the
// results below. Both forms of the index show it. Down in the field goes to the results, Esc
// leaves the search.
Item {
    id: root

    required property ChatSearchBLoC search
    property alias field: field

    signal closeRequested
    signal sessionChosen(var session)

    function close() {
        root.search.query = "";
        root.closeRequested();
    }

    Row {
        id: fieldRow

        leftPadding: 12
        rightPadding: 12
        spacing: 8
        width: parent.width

        ChatSearchField {
            id: field

            anchors.verticalCenter: parent.verticalCenter
            Keys.onDownPressed: results.forceActiveFocus(Qt.TabFocusReason)
            Keys.onEscapePressed: root.close()
            search: root.search
            width: fieldRow.width - fieldRow.leftPadding - fieldRow.rightPadding - fieldRow.spacing - closeButton.width
        }

        ChatIconButton {
            id: closeButton

            anchors.verticalCenter: parent.verticalCenter
            iconPath: ChatIcons.closeCircle
            objectName: "closeChatSearch"
            tip: "关闭搜索"

            onClicked: root.close()
        }
    }

    ChatSearchResults {
        id: results

        Keys.onEscapePressed: root.close()
        anchors.bottom: parent.bottom
        anchors.top: fieldRow.bottom
        anchors.topMargin: 8
        search: root.search
        width: parent.width

        onSessionChosen: session => root.sessionChosen(session)
    }
}
