import QtQuick
import Qt5Compat.GraphicalEffects

// What lies in `behind`, blurred: the part under `over`, or all of it when `over` is null.
// Loaded by address where shaders run, so that the effects module loads only there.
FastBlur {
    id: blur

    property Item behind: null
    property bool live: true
    property Item over: null

    source: ShaderEffectSource {
        live: blur.live
        sourceItem: blur.behind
        sourceRect: blur.behind && blur.over ? blur.over.mapToItem(blur.behind, 0, 0, blur.over.width, blur.over.height) : Qt.rect(0, 0, 0, 0)
    }
}
