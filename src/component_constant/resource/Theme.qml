pragma Singleton
import QtQuick

// The four colour sets of the frame, a light and a dark one for each form. The frame sets
// `mobile` when it builds its form and `dark` from the theme mode; views bind to `current`.
QtObject {
    id: theme

    property bool mobile: false
    property bool dark: true
    // How long a change of colour set blends from the old colours to the new ones; the frame
    // sets it, 0 switches at once.
    property int transitionMs: 0

    // The colour set in force.
    readonly property ColorSet target: mobile ? (dark ? mobileDark : mobileLight) : (dark ? desktopDark : desktopLight)
    // What views bind to: a copy of `target` whose colours blend to the new set's over
    // `transitionMs` when the set changes.
    readonly property ColorSet current: ColorSet {
    }

    // The colours a blend starts from, and how far it has come (0 to 1).
    property var blendFrom: ({})
    property real blendProgress: 1

    function follow() {
        const from = {};
        for (const key in target) {
            const value = target[key];
            if (typeof value === "function" || key === "objectName")
                continue;
            if (value !== null && typeof value === "object" && value.a !== undefined) {
                const c = current[key]; // copied: a read colour follows its property
                from[key] = Qt.rgba(c.r, c.g, c.b, c.a);
            } else
                current[key] = value;
        }
        blendFrom = from;
        blending.stop();
        if (transitionMs <= 0) {
            blendProgress = 1;
            paint();
            return;
        }
        blendProgress = 0;
        blending.duration = transitionMs;
        blending.start();
    }

    function paint() {
        const t = blendProgress;
        for (const key in blendFrom) {
            const a = blendFrom[key];
            const b = target[key];
            current[key] = t >= 1 ? b : Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
        }
    }

    Component.onCompleted: follow()
    onTargetChanged: follow()
    onBlendProgressChanged: paint()

    readonly property NumberAnimation blendAnimation: NumberAnimation {
        id: blending

        property: "blendProgress"
        target: theme
        to: 1
    }

    readonly property ColorSet desktopDark: ColorSet {
        appBarCentreTitle: false
        background: "#121112"
        checkOff: "#61FFFFFF"
        checkOn: "#98EBD5"
        icon: "#A4B0FE"
        iconButtonForeground: "white"
        iconButtonRadius: 8
        iconButtonSelected: "#5355EA"
        listTile: "#1F1F37"
        outlinedButton: "#98EBD5"
        pageBackground: "transparent"
        radioOn: "#98EBD5"
        raisedButton: "#5355EA"
        raisedButtonText: "white"
        secondary: "#98EBD5"
        surface: "#121212"
        textFieldFill: "#1E1F22"
    }

    readonly property ColorSet mobileDark: ColorSet {
        appBar: "transparent"
        appBarCentreTitle: true
        background: "#121112"
        bottomSheet: "transparent"
        checkRadius: 4
        dialog: "#272A4E"
        dialogRadius: 14
        filledButton: "white"
        filledButtonText: "#4428DF"
        filledButtonWeight: Font.DemiBold
        icon: "#A4B0FE"
        iconButtonDisabled: "#9E9E9E"
        iconButtonForeground: "#A4B0FE"
        iconButtonSelected: "transparent"
        listTile: "#1F1F37"
        navigationBar: "#1E1B32"
        navigationSelected: "#5355EA"
        navigationUnselected: "#959B9D"
        pageBackground: "#161324"
        raisedButtonRadius: 12
        ripple: "#1A5355EA"
        secondary: "#03DAC6"
        surface: "#1F1B34"
        surfaceVariant: "#272A4E"
        textButton: "#A4B0FE"
        textButtonDisabled: "#8AFFFFFF"
    }

    readonly property ColorSet desktopLight: ColorSet {
        background: "#FEFEFE"
        dark: false
        listTile: "#F1F1F8"
        pageBackground: "#FEFEFE"
        secondary: "#98EBD5"
        surface: "white"
        surfaceVariant: "#E7E7F3"
        tertiaryContainer: "#F1F0FA"
        textFieldFill: "#F3F3F6"
    }

    readonly property ColorSet mobileLight: ColorSet {
        appBar: "transparent"
        appBarCentreTitle: true
        background: "#FEFEFE"
        dark: false
        listTile: "#F1F1F8"
        pageBackground: "#FEFEFE"
        secondary: "#98EBD5"
        surface: "white"
        surfaceVariant: "#E7E7F3"
        tertiaryContainer: "#F1F0FA"
        textFieldFill: "#F3F3F6"
    }

    // How much larger than the type scale text is drawn: the system's text size times the
    // person's own choice; the frame sets it.
    property real textScale: 1

    // Type scale in pixels, at the text scale.
    readonly property int headlineSize: scaled(24)
    readonly property int titleLargeSize: scaled(22)
    readonly property int titleMediumSize: scaled(16)
    readonly property int bodySize: scaled(14)
    readonly property int bodySmallSize: scaled(13)
    readonly property int labelSmallSize: scaled(11)

    // A text size of `pixels` at the text scale, for the sizes off the type scale.
    function scaled(pixels) {
        return Math.round(pixels * textScale);
    }

    // The Chinese system font; the fonts shipped under assets/fonts come from ShippedFonts.
    readonly property string uiFont: "Noto Sans CJK SC"
}
