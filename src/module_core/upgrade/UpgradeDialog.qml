import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI

// The upgrade offer: its version and description with the buttons of a normal or forced
// upgrade; on Android a package link turns it into the download view with its progress bar.
// A forced offer closes only through its own buttons.
DialogForm {
    id: root

    property alias upgrade: bloc.upgrade
    readonly property color grey: "#959B9D"
    readonly property var shownButtons: buttons()

    closePolicy: bloc.forced ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    frameRadius: 10
    maximumWidth: 360
    minimumWidth: 280
    objectName: "upgradeDialog"
    padding: 24

    UpgradeDialogBLoC {
        id: bloc

        onCloseRequested: root.finish(undefined)
    }

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            Layout.fillWidth: true
            color: Theme.current.dark ? "white" : Theme.current.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.DemiBold
            objectName: "upgradeTitle"
            text: bloc.downloading ? bloc.downloadTitle : bloc.confirmTitle
            wrapMode: Text.Wrap
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.maximumHeight: 240
            Layout.preferredHeight: description.implicitHeight
            Layout.topMargin: 16
            // The text wraps to the dialog's width: never a sideways bar across its lines.
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            clip: true
            contentWidth: availableWidth
            visible: !bloc.downloading

            Text {
                id: description

                color: root.grey
                font.pixelSize: Theme.bodySize
                objectName: "upgradeDescription"
                text: bloc.description
                width: root.availableWidth
                wrapMode: Text.Wrap
            }
        }

        // The download's progress: a light track and the filled part.
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            color: "#F8F8F8"
            implicitHeight: 10
            objectName: "upgradeProgress"
            radius: 5
            visible: bloc.downloading

            Rectangle {
                color: "#5355EA"
                height: parent.height
                radius: 5
                width: parent.width * Math.min(1, bloc.progress / 100)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 32
            spacing: 16

            // At most two buttons; fixed items, so a button is never rebuilt under a press.
            Repeater {
                model: 2

                PillButton {
                    required property int index
                    readonly property var shown: root.shownButtons[index]

                    Layout.fillWidth: true
                    Layout.preferredWidth: 120
                    color: shown && shown[1] ? "#5C6066" : Theme.current.primary
                    objectName: "upgradeButton_" + text
                    text: shown ? shown[0] : ""
                    visible: !!shown

                    onClicked: root.press(text)
                }
            }
        }
    }

    // The buttons of the current view, as [text, grey]; the download view has none before its
    // download exists.
    function buttons() {
        if (!bloc.downloading)
            return [bloc.forced ? ["忽略此版本", true] : ["取消", false], ["立即升级", false]];
        if (!bloc.hasDownload)
            return [];
        switch (bloc.status) {
        case UpgradeDialogBLoC.Running:
            return [["取消", true], ["暂停下载", false]];
        case UpgradeDialogBLoC.Paused:
            return [["继续下载", false]];
        case UpgradeDialogBLoC.Failed:
            return [["重新下载", false]];
        case UpgradeDialogBLoC.Successful:
            return [["取消", true], ["安装APP", false]];
        }
        return [];
    }

    function press(text) {
        switch (text) {
        case "忽略此版本":
            return bloc.ignoreVersion();
        case "取消":
            return bloc.downloading ? bloc.cancelDownload() : root.finish(undefined);
        case "立即升级":
            return bloc.startUpgrade();
        case "暂停下载":
            return bloc.pauseDownload();
        case "继续下载":
            return bloc.resumeDownload();
        case "重新下载":
            return bloc.restartDownload();
        case "安装APP":
            return bloc.installPackage();
        }
    }
}
