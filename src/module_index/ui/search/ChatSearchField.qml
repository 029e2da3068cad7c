import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Index

// The field of the search over every chat: each keystroke hands the text to the search, which
// waits for a pause in the typing before it searches.
TextField {
    id: root

    required property ChatSearchBLoC search

    Accessible.name: placeholderText

    color: Theme.current.text
    font.pixelSize: Theme.bodySize
    objectName: "chatSearchField"
    placeholderText: "搜索全部对话"
    placeholderTextColor: "#8AFFFFFF"
    text: search.query

    background: Rectangle {
        border.color: Theme.current.textFieldBorder
        color: Theme.current.textFieldFill
        radius: Theme.current.textFieldRadius
    }

    onTextEdited: search.query = text
}
