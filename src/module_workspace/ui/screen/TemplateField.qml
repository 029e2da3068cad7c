import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.UI
import Mirelo.Workspace

// One field of the creation form: its name (a red " *" when required) and the control of its
// kind. Text fields show their check's message after a failed submit.
Column {
    id: root

    required property CreationFormBLoC bloc
    required property int index
    readonly property var field: bloc.field(index)
    readonly property var options: bloc.choices[index] || []
    readonly property string error: bloc.fieldErrors[index] || ""
    readonly property bool isText: field.kind === "input" || field.kind === "textarea"
    readonly property int maxLength: field.max > 0 ? field.max : -1
    // Checked by the route's form on submit.
    readonly property bool formField: true

    function validate() {
        return bloc.validateField(index);
    }

    spacing: 8

    // The name comes from the service: shown as it is written, never read as markup.
    Row {
        Text {
            color: Theme.current.text
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.Medium
            objectName: "fieldName"
            text: root.field.name
            textFormat: Text.PlainText
        }
        Text {
            color: "#E53935"
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.Medium
            text: " *"
            visible: root.field.required
        }
    }
    Loader {
        sourceComponent: root.field.kind === "select" ? dropDown : root.field.kind === "checkbox" ? checkBoxes : root.field.kind === "radio" ? radioButtons : root.field.kind === "textarea" ? multiLine : singleLine
        width: root.width
    }
    Row {
        spacing: 8
        visible: root.isText && (root.error !== "" || root.maxLength > 0)
        width: root.width

        Text {
            color: Theme.current.error
            font.pixelSize: Theme.labelSmallSize
            objectName: "fieldError"
            text: root.error
            width: parent.width - counter.width - 8
        }
        Text {
            id: counter

            color: Theme.current.textSecondary
            font.pixelSize: Theme.labelSmallSize
            text: root.field.controller ? root.field.controller.text.length + "/" + root.maxLength : ""
            visible: root.maxLength > 0
        }
    }

    Component {
        id: singleLine

        TextField {
            color: Theme.current.text
            maximumLength: root.maxLength > 0 ? root.maxLength : 32767
            objectName: "fieldInput"
            placeholderText: root.field.hint
            placeholderTextColor: Theme.current.textSecondary
            text: root.field.controller.text

            background: Rectangle {
                border.color: root.error !== "" ? Theme.current.error : "transparent"
                color: Theme.current.textFieldFill
                radius: Theme.current.textFieldRadius
            }

            onTextChanged: root.field.controller.text = text
        }
    }
    Component {
        id: multiLine

        // Grows with its text up to 10 lines, then scrolls, so nothing typed is out of reach.
        FilledTextArea {
            // TextArea has no maximum length of its own: input past the bound is cut off.
            function cut() {
                if (root.maxLength > 0 && text.length > root.maxLength)
                    area.remove(root.maxLength, text.length);
            }

            maximumLines: 10
            objectName: "fieldInput"
            placeholderText: root.field.hint
            text: root.field.controller.text

            background: Rectangle {
                border.color: root.error !== "" ? Theme.current.error : "transparent"
                color: Theme.current.textFieldFill
                radius: Theme.current.textFieldRadius
            }

            onTextChanged: {
                cut();
                root.field.controller.text = text;
            }
        }
    }
    Component {
        id: dropDown

        Rectangle {
            readonly property int selected: root.options.findIndex(option => option.isSelected)

            border.color: Qt.rgba(Theme.current.primary.r, Theme.current.primary.g, Theme.current.primary.b, 0.2)
            color: "transparent"
            height: 48
            objectName: "dropDown"
            radius: 8

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                color: parent.selected >= 0 ? Theme.current.text : Theme.current.textSecondary
                objectName: "dropDownText"
                text: parent.selected >= 0 ? root.options[parent.selected].value : root.field.hint
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.current.text
                text: "▾"
            }
            MouseArea {
                anchors.fill: parent

                onClicked: menu.popup(0, parent.height)
            }
            Menu {
                id: menu

                width: parent.width

                Repeater {
                    model: root.options

                    MenuItem {
                        required property int index
                        required property var modelData

                        height: 48
                        objectName: "dropDownOption"
                        text: modelData.value

                        // Closed first: the choice rebuilds these items, and a menu whose
                        // triggered item is gone stays open over the fields below.
                        onTriggered: {
                            menu.close();
                            root.bloc.choose(root.index, index);
                        }
                    }
                }
            }
        }
    }
    Component {
        id: checkBoxes

        Flow {
            Repeater {
                model: root.options

                CheckBox {
                    required property int index
                    required property var modelData

                    checked: modelData.isSelected
                    palette.windowText: Theme.current.text
                    text: modelData.value

                    onToggled: root.bloc.toggle(root.index, index)
                }
            }
        }
    }
    Component {
        id: radioButtons

        Flow {
            spacing: 12

            Repeater {
                model: root.options

                RadioButton {
                    required property int index
                    required property var modelData

                    // The first selected option is the group's value.
                    checked: index === root.options.findIndex(option => option.isSelected)
                    palette.windowText: Theme.current.text
                    text: modelData.value

                    onClicked: root.bloc.choose(root.index, index)
                }
            }
        }
    }
}
