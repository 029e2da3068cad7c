import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Index

// The mobile session index: the banner, the strip of recent sessions and the suggested opening
// messages, scrolling above the quick-start bar.
Item {
    id: root

    property IndexBLoC bloc: IndexBLoC {
    }
    // Room kept clear at the bottom for a bar over the page.
    property real bottomInset: 0

    readonly property ChatSearchBLoC chatSearch: ChatSearchBLoC {
    }
    // The search over every chat covers the page.
    property bool searchingAll: false

    Component.onCompleted: bloc.init()
    Component.onDestruction: bloc.dispose()

    // Clipped: the home's top bar is transparent, and content scrolled under it would run into
    // the logo.
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.height
        contentWidth: width

        Column {
            id: content

            width: parent.width

            BannerAd {
                banner: root.bloc.shownBanner
                width: parent.width
            }
            // The way into the search over every chat, which then covers the page.
            Item {
                height: openSearch.height + 16
                width: parent.width

                AbstractButton {
                    id: openSearch

                    Accessible.name: "搜索全部对话"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 40
                    objectName: "openChatSearch"
                    width: parent.width - 32

                    background: Rectangle {
                        border.color: Theme.current.textFieldBorder
                        color: Theme.current.textFieldFill
                        radius: Theme.current.textFieldRadius
                    }
                    contentItem: Text {
                        color: "#8AFFFFFF"
                        font.pixelSize: Theme.bodySize
                        leftPadding: 12
                        text: "搜索全部对话"
                        verticalAlignment: Text.AlignVCenter
                    }

                    onClicked: {
                        root.searchingAll = true;
                        chatSearchPanel.field.forceActiveFocus();
                    }
                }
            }
            SessionStrip {
                bloc: root.bloc
                topPadding: 16
                width: parent.width
            }
            PresetBox {
                topPadding: 16
                width: parent.width
            }
            // Room to scroll the content clear of the quick-start bar.
            Item {
                height: 128 + root.bottomInset
                width: 1
            }
        }
    }

    QuickStart {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomInset
        bloc: root.bloc
        visible: !chatSearchPanel.visible
        width: parent.width
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.current.background
        visible: chatSearchPanel.visible
    }

    ChatSearchPanel {
        id: chatSearchPanel

        anchors.fill: parent
        anchors.bottomMargin: root.bottomInset
        anchors.topMargin: 12
        objectName: "mobileChatSearch"
        search: root.chatSearch
        visible: root.searchingAll

        onCloseRequested: root.searchingAll = false
        onSessionChosen: session => IndexLinks.launchChat(undefined, session)
    }
}
