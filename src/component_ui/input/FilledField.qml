import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The kit's single-line text field: filled with the theme's field colour, a thin outline that
// takes the primary colour while the field has the focus.
TextField {
    id: root

    Accessible.name: placeholderText
    color: Theme.current.text
    placeholderTextColor: Theme.current.textSecondary
    selectedTextColor: Theme.current.text
    selectionColor: Theme.current.selection
    verticalAlignment: TextInput.AlignVCenter

    background: FieldFrame {
        focused: root.activeFocus
        implicitHeight: 48
    }
}
