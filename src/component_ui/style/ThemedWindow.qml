import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// The program's window. Its palette carries the current colour set to every Qt Quick control
// inside, popups included (menus, tool tips, drop-downs, text fields, scroll bars), so no control
// keeps the style's default light look in the dark theme. Screens that draw their own controls
// still bind to Theme; this is where the rest get theirs.
ApplicationWindow {
    id: window

    readonly property ColorSet colors: Theme.current
    // Hover and press shades of the popup surface: lighter on dark sets, darker on light ones.
    readonly property color hover: colors.dark ? Qt.lighter(colors.surfaceVariant, 1.35) : Qt.darker(colors.surfaceVariant, 1.06)
    readonly property color press: colors.dark ? Qt.lighter(colors.surfaceVariant, 1.6) : Qt.darker(colors.surfaceVariant, 1.12)

    // Stock controls that set no size of their own (menu entries, labels) follow the text size.
    font.pixelSize: Theme.scaled(12)
    palette.alternateBase: colors.listTile
    palette.base: colors.textFieldFill
    palette.brightText: "white"
    palette.button: colors.secondaryContainer
    palette.buttonText: colors.text
    palette.dark: colors.dark ? "#4DFFFFFF" : "#33000000"
    palette.highlight: colors.primary
    palette.highlightedText: colors.textOnPrimary
    palette.light: hover
    palette.link: colors.accentLight
    palette.mid: colors.textFieldBorder
    palette.midlight: press
    palette.placeholderText: colors.textSecondary
    palette.shadow: "black"
    palette.text: colors.text
    palette.toolTipBase: colors.surfaceVariant
    palette.toolTipText: colors.text
    palette.window: colors.surfaceVariant
    palette.windowText: colors.text

    FocusRing {
        parent: window.Overlay.overlay
        window: window
    }
}
