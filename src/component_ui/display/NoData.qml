import QtQuick
import Mirelo.Constant

// The placeholder for empty values: an empty hourglass and "暂无数据".
Column {
    anchors.centerIn: parent
    spacing: 8

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#6C63FF"
        font.pixelSize: 64
        text: "⌛"
    }

    Text {
        objectName: "noDataText"
        anchors.horizontalCenter: parent.horizontalCenter
        color: "#A5A0FF"
        text: S.no_data
    }
}
