import QtQuick

// One colour set of the frame with the component rules that go with it. The defaults are the
// shared dark values; each set in Theme overrides what differs.
QtObject {
    property bool dark: true

    property color primary: "#5355EA"
    property color textOnPrimary: "white"
    property color secondary: "#98EBD5"
    property color background: "#121112"
    property color surface: "#121212"
    property color surfaceVariant: "#272A4E"
    property color pageBackground: "transparent"
    property color tertiaryContainer: "#1A1830"
    property color secondaryContainer: dark ? "#2B2A48" : "#E1E0F9"
    property color icon: "#A4B0FE"
    property color text: dark ? "white" : "#1C1B1F"
    property color textSecondary: "#959B9D"
    property color accent: "#6C63FF"
    property color accentLight: "#A5A0FF"
    property color error: "#E53935"
    property color disabled: "#9E9E9E"
    property color disabledText: dark ? "#61FFFFFF" : "#61000000"

    // Icon buttons: rounded squares; the selected one is filled with the primary colour.
    property real iconButtonRadius: 8
    property color iconButtonForeground: "white"
    property color iconButtonSelected: primary
    property color iconButtonDisabled: disabled
    // Text buttons.
    property color textButton: secondary
    property color textButtonDisabled: disabledText
    // Raised (elevated) buttons.
    property color raisedButton: primary
    property color raisedButtonText: "white"
    property real raisedButtonRadius: 25
    property color raisedButtonDisabled: "#E0E0E0"
    property color raisedButtonDisabledText: disabled
    // Filled and outlined buttons.
    property color filledButton: primary
    property color filledButtonText: "white"
    property int filledButtonWeight: Font.Medium
    property color outlinedButton: secondary
    // Check boxes and radio buttons.
    property color checkOn: secondary
    property color checkOff: "#61FFFFFF"
    property color checkMark: "white"
    property real checkRadius: 2
    property color radioOn: secondary
    property color radioOff: disabled
    // Text fields: filled, thin grey outline.
    property color textFieldFill: "#1E1F22"
    property color textFieldBorder: "#757575"
    property real textFieldRadius: 8
    property color selection: "#4DFFFFFF"
    // List tiles.
    property color listTile: "#1F1F37"
    property real listTileRadius: 8
    // Small body text.
    property color bodySmall: "#959B9D"
    property int bodySmallSize: 13
    // Dialogs and sheets.
    property color dialog: surface
    property real dialogRadius: 28
    property color bottomSheet: "transparent"
    property color barrier: "#8A000000"
    // Bars.
    property color appBar: surface
    property bool appBarCentreTitle: false
    property color navigationBar: surface
    property color navigationSelected: primary
    property color navigationUnselected: "#959B9D"
    property color ripple: "#1A5355EA"
}
