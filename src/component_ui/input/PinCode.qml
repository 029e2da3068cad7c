import QtQuick
import Mirelo.Constant

// Six code cells over one hidden digit input. `completed` is emitted each time the sixth digit
// is entered; deleting a digit and entering it again completes again.
Item {
    id: root

    readonly property int length: 6
    property alias text: input.text
    property bool readOnly: false
    property bool autofocus: false

    signal completed

    implicitHeight: 56
    implicitWidth: cells.implicitWidth

    Component.onCompleted: if (autofocus && !readOnly)
        input.forceActiveFocus()

    TextInput {
        id: input

        property bool wasComplete: false

        inputMethodHints: Qt.ImhDigitsOnly
        maximumLength: root.length
        opacity: 0
        readOnly: root.readOnly

        validator: RegularExpressionValidator {
            regularExpression: /[0-9]{0,6}/
        }

        onTextChanged: {
            const complete = text.length === root.length;
            if (complete && !wasComplete)
                root.completed();
            wasComplete = complete;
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
