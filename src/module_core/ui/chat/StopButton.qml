import QtQuick

// The red stop of an answer in progress; it springs in when it appears.
ChatIconButton {
    id: root

    iconColor: "#E53935"
    iconPath: ChatIcons.stop
    objectName: "stopButton"
    shortcut: "stopAnswer"
    tip: "停止"

    onVisibleChanged: {
        if (visible)
            springIn.restart();
    }
    Component.onCompleted: {
        if (visible)
            springIn.restart();
    }

    NumberAnimation {
        id: springIn

        duration: 1000
        easing.type: Easing.OutElastic
        from: 0
        property: "scale"
        target: root
        to: 1
    }
}
