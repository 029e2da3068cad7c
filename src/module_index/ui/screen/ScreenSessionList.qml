import QtQuick
import Mirelo.Index

// The mobile session strip: session cards side by side, newest first.
ListView {
    id: root

    required property IndexBLoC bloc

    clip: true
    leftMargin: 16
    model: bloc.sessions
    orientation: ListView.Horizontal
    rightMargin: 16
    spacing: 12

    delegate: ScreenSessionItem {
        bloc: root.bloc
    }
}
