pragma Singleton
import QtQuick

// Layer effects that cut an item to rounded corners or to a circle, for where shaders run (the
// software renderer has none and draws the item square). Each is loaded, by address, when first
// asked for: the effects module and the shader compiler it brings take about 8 MB that a window
// drawn in software never uses, and naming an effect as a type loads them with the file.
QtObject {
    property var made: ({})

    // Cut to the layered item's own `radius`.
    function rounded() {
        return effect("RoundedMask.qml");
    }

    function circle() {
        return effect("CircleMask.qml");
    }

    function effect(file) {
        if (!made[file])
            made[file] = Qt.createComponent(Qt.resolvedUrl(file));
        return made[file];
    }
}
