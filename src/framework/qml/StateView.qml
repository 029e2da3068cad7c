import QtQuick
import QtQuick.Controls.Basic
import Mirelo.Framework

// Shows one observable value: its content when it has a value, otherwise the loading, empty or
// error placeholder (the framework-wide defaults unless the view gives its own). A custom error
// component receives the message through a `message` property.
Item {
    id: root

    required property Observable source
    property Component content
    property Component loading
    property Component empty
    property Component error

    readonly property string phase: source.hasError ? "error" : source.isLoading ? "loading" : source.isEmpty ? "empty" : "content"

    function show() {
        switch (phase) {
        case "content":
            loader.sourceComponent = content;
            break;
        case "loading":
            loader.sourceComponent = loading ? loading : fallbackLoading;
            break;
        case "empty":
            if (empty)
                loader.sourceComponent = empty;
            else
                loader.setSource(StateDefaults.emptyPlaceholder);
            break;
        case "error":
            if (error) {
                loader.sourceComponent = error;
                loader.item.message = source.errorMessage;
            } else {
                loader.setSource(StateDefaults.errorPlaceholder, {
                        "message": source.errorMessage
                    });
            }
            break;
        }
    }

    Component.onCompleted: show()
    onPhaseChanged: show()

    Connections {
        function onChanged() {
            if (root.phase === "error" && loader.item)
                loader.item.message = root.source.errorMessage;
        }

        target: root.source
    }

    Loader {
        id: loader

        anchors.fill: parent
    }

    Component {
        id: fallbackLoading

        BusyIndicator {
            anchors.centerIn: parent
            running: true
        }
    }
}
