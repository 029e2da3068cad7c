import QtQuick
import Mirelo.Constant

// "确认" on a 106 by 40 pill in the primary colour.
PillButton {
    color: Theme.current.primary
    text: "确认"
}
