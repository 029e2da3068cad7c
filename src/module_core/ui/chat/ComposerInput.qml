import QtQuick
import QtQuick.Controls
import Mirelo.Constant
import Mirelo.Core

// The desktop question field: 1 to 5 lines, then it scrolls. Enter submits, Shift+Enter breaks
// the line, and Enter that completes an input-method composition only completes it. Releasing
// Up or Down walks through the questions asked before.
ScrollView {
    id: root

    required property ChatBLoC chat
    property bool processing: false
    readonly property alias input: area
    readonly property real lineHeight: fontMetrics.lineSpacing

    signal submitted(string text)

    implicitHeight: Math.min(area.implicitHeight, lineHeight * 5 + area.topPadding + area.bottomPadding)

    FontMetrics {
        id: fontMetrics

        font: area.font
    }

    TextArea {
        id: area

        // Whether the Up or Down being pressed walks through earlier questions (see walksHistory).
        property var historyKeyWalks: undefined

        background: null
        color: Theme.current.text
        focus: true
        font.pixelSize: Theme.scaled(14)
        Accessible.name: placeholderText
        objectName: "composerInput"
        placeholderText: "输入内容, 开始与AI对话"
        placeholderTextColor: Theme.current.textSecondary
        rightPadding: hint.visible ? hint.width + 12 : 6
        selectByMouse: true
        text: root.chat ? root.chat.inputController.text : ""
        wrapMode: TextArea.Wrap

        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
                return;
            // Decided before the caret moves; while a walk is held the caret stays.
            if (!event.isAutoRepeat)
                area.historyKeyWalks = area.walksHistory(event.key);
            event.accepted = area.historyKeyWalks === true;
        }
        Keys.onReleased: event => {
            if (event.isAutoRepeat || !root.chat || (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down))
                return;
            const walks = area.historyKeyWalks === undefined ? area.walksHistory(event.key) : area.historyKeyWalks;
            area.historyKeyWalks = undefined;
            if (walks)
                root.chat.switchHistory(event.key === Qt.Key_Up ? 1 : -1);
        }
        // Tab leaves the field (a question has no use for tab characters), except while an input
        // method composes.
        Keys.onTabPressed: event => leave(event, true)
        Keys.onBacktabPressed: event => leave(event, false)
        Keys.onReturnPressed: event => submitOrBreak(event)
        Keys.onEnterPressed: event => submitOrBreak(event)
        onTextChanged: {
            if (!root.chat)
                return;
            if (root.chat.inputController.text !== text)
                root.chat.inputController.text = text;
            else
                cursorPosition = length; // a text from the chat: a question recalled, a cleared field
        }

        // Arrows walk through earlier questions rather than move the caret from an empty input,
        // Up from the first line and Down from the last line.
        function walksHistory(key) {
            if (area.length === 0)
                return true;
            const caretY = area.positionToRectangle(area.cursorPosition).y;
            if (key === Qt.Key_Up)
                return caretY <= area.positionToRectangle(0).y;
            return caretY >= area.positionToRectangle(area.length).y;
        }

        function leave(event, forward) {
            if (area.preeditText !== "") {
                event.accepted = false;
                return;
            }
            event.accepted = true;
            const next = area.nextItemInFocusChain(forward);
            if (next && next !== area)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        }

        function submitOrBreak(event) {
            if ((event.modifiers & Qt.ShiftModifier) || area.preeditText !== "") {
                event.accepted = false;
                return;
            }
            event.accepted = true;
            if (!root.processing)
                root.submitted(area.text);
        }

        Text {
            id: hint

            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.current.textSecondary
            font.pixelSize: Theme.scaled(12)
            objectName: "historyHint"
            text: "↑↓切换记录"
            visible: area.length === 0 && area.preeditText === ""
        }
    }

    Connections {
        function onInputFocusRequested() {
            area.forceActiveFocus();
        }

        target: root.chat
    }

    // Typing goes to the field as soon as a chat opens; after the press that opened it is over.
    Timer {
        interval: 0
        running: true

        onTriggered: area.forceActiveFocus()
    }
}
