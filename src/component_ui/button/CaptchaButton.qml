import QtQuick
import QtQuick.Controls
import Mirelo.Constant

// Asks for a verification code, then counts 60 seconds down before it may be asked again.
// `count` is the number of codes requested so far; each new count of 1 or more starts a fresh
// countdown. The seconds come from `clock` (anything with a `ticked()` signal) when one is
// given, from a one-second timer otherwise.
ToolButton {
    id: root

    property int count: 0
    property QtObject clock: null
    readonly property int countdownSeconds: 60
    property int remaining: 0

    signal request

    function restart() {
        if (count >= 1)
            remaining = countdownSeconds;
    }

    function tick() {
        if (remaining > 0)
            remaining -= 1;
    }

    enabled: count < 1 || remaining <= 0
    text: count < 1 ? "获取验证码" : remaining > 0 ? S.retry + "(" + remaining + ")" : S.retry

    Component.onCompleted: restart()
    onClicked: request()
    onCountChanged: restart()

    Timer {
        interval: 1000
        repeat: true
        running: root.clock === null && root.remaining > 0

        onTriggered: root.tick()
    }

    Connections {
        function onTicked() {
            root.tick();
        }

        enabled: root.clock !== null
        target: root.clock
    }
}
