import QtQuick
import Mirelo.Constant

// Six code cells over one hidden input. `alphabet` is a character class of the characters a code
// is made of (digits unless told otherwise); where it holds capital letters, small ones are taken
// as capitals. `completed` is emitted each time the text becomes a complete code: entering the
// last character, and also a whole code put in place of another. With a `controller` (an object
// with a `text`), the cells show its text and write every change into it before anyone hears of
// a completion, so whoever completes reads the whole code there.
Item {
    id: root

    readonly property int length: 6
    property string alphabet: "0-9"
    readonly property bool capitals: alphabet.indexOf("A-Z") >= 0
    property alias text: input.text
    property bool readOnly: false
    property bool autofocus: false
    property QtObject controller: null
    // What a screen reader calls the field.
    property string accessibleName: "验证码"

    signal completed

    implicitHeight: 56
    implicitWidth: cells.implicitWidth

    Component.onCompleted: if (autofocus && !readOnly)
        input.forceActiveFocus()
    onControllerChanged: if (controller)
        input.text = controller.text

    Connections {
        function onTextChanged() {
            if (input.text !== root.controller.text)
                input.text = root.controller.text;
        }

        enabled: root.controller !== null
        target: root.controller
    }

    TextInput {
        id: input

        Accessible.description: root.length + "位"
        Accessible.name: root.accessibleName
        Accessible.role: Accessible.EditableText
        // Drawn by the cells; it lies over them, shown but with nothing of its own to see, so a
        // screen reader finds one field where the cells are and reads its code.
        anchors.fill: cells
        color: "transparent"
        cursorDelegate: Item {
        }
        inputMethodHints: root.capitals ? Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText : Qt.ImhDigitsOnly
        maximumLength: root.length
        readOnly: root.readOnly
        selectedTextColor: "transparent"
        selectionColor: "transparent"

        validator: RegularExpressionValidator {
            regularExpression: new RegExp("[" + root.alphabet + (root.capitals ? "a-z" : "") + "]{0," + root.length + "}")
        }

        onTextChanged: {
            // Edited in place rather than assigned, so a binding on `text` stays.
            if (root.capitals && text !== text.toUpperCase()) {
                const capitals = text.toUpperCase();
                remove(0, text.length);
                insert(0, capitals); // reports again
                deselect(); // what insert leaves selected would be typed over
                cursorPosition = text.length;
                return;
            }
            if (root.controller && root.controller.text !== text)
                root.controller.text = text;
            if (text.length === root.length)
                root.completed();
        }
    }

    Row {
        id: cells

        anchors.centerIn: parent
        spacing: 8

        Repeater {
            model: root.length

            PinCell {
                required property int index

                Accessible.name: digit !== "" ? digit : "空"
                Accessible.role: Accessible.StaticText
                active: input.activeFocus && index === Math.min(input.text.length, root.length - 1)
                digit: input.text.charAt(index)
            }
        }
    }

    TapHandler {
        enabled: !root.readOnly

        onTapped: input.forceActiveFocus()
    }
}
