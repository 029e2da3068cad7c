import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The voice dialog: the current voice and one pill per voice; the current one in the primary
// colour. A pill gives back its voice (0 male, 1 female).
DialogForm {
    id: root

    // The voice now: 0 male, 1 female, 2 unknown.
    readonly property int current: UserBLoC.voiceGenderPosition

    function pillColor(voice) {
        const primary = Theme.current.primary;
        return voice === current ? primary : Qt.rgba(primary.r, primary.g, primary.b, 0.5);
    }

    maximumWidth: 360
    padding: 24

    contentItem: ColumnLayout {
        spacing: 12

        Text {
            Layout.alignment: Qt.AlignHCenter
            color: Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            text: "切换声音"
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            color: Theme.current.textSecondary
            font.pixelSize: Theme.bodySmallSize
            text: "仅中文及英文语音支持切换声音"
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            color: Theme.current.text
            font.pixelSize: Theme.bodySize
            objectName: "currentVoice"
            text: "当前为：" + (root.current === 0 ? "男声" : "女声")
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 24

            PillButton {
                Layout.fillWidth: true
                color: root.pillColor(0)
                objectName: "voiceMale"
                text: "男声"

                onClicked: root.finish(0)
            }

            PillButton {
                Layout.fillWidth: true
                color: root.pillColor(1)
                objectName: "voiceFemale"
                text: "女声"

                onClicked: root.finish(1)
            }
        }
    }
}
