import QtQuick
import QtTest
import Mirelo.Framework
import Mirelo.UI
import Mirelo.Core

Item {
    id: window

    // What the last sheet finished with: "pending" while it is open, "undefined" after a cancel.
    property var result: "pending"

    height: 800
    width: 400

    Component {
        id: chatScreen

        ChatScreen {
            height: 800
            width: 400
        }
    }

    TestCase {
        name: "VoiceSheet"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name);
                if (found)
                    return found;
            }
            if (item.contentItem && item.contentItem !== item)
                return findNamed(item.contentItem, name);
            return null;
        }
        // The open voice sheet: the newest dialog of the kit.
        function sheet() {
            const open = RootNavigator.openDialogs;
            return open.length ? open[open.length - 1] : null;
        }
        function field() {
            return findNamed(sheet(), "voiceText");
        }
        function open() {
            window.result = "pending";
            VoiceDialogs.showVoiceDialog(window).then(text => {
                    window.result = text === undefined ? "undefined" : text;
                });
            tryVerify(() => sheet() && sheet().opened);
            wait(0); // the native side's answers to start arrive
        }
        function confirm() {
            mouseClick(findNamed(sheet(), "voiceConfirm"));
            tryVerify(() => window.result !== "pending");
        }

        function cleanup() {
            if (sheet())
                sheet().close();
            tryVerify(() => !sheet());
        }

        function test_live_text_joins_sentences_and_partial() {
            open();
            speech.say("onSliceSuccess", "今天");
            tryCompare(field(), "text", "今天");
            speech.say("onSegmentSuccess", "今天天气好。");
            speech.say("onSegmentSuccess", "我们去");
            speech.say("onSliceSuccess", "公园");
            tryCompare(field(), "text", "今天天气好。\n我们去公园");
            confirm();
            compare(window.result, "今天天气好。\n我们去公园");
        }

        function test_confirm_returns_the_field_data() {
            return [{
                    "tag": "edited after recognition",
                    "said": "我想去北经",
                    "typed": "我想去北京",
                    "returned": "我想去北京"
                }, {
                    "tag": "confirmed before anything was said",
                    "said": "",
                    "typed": "",
                    "returned": ""
                }];
        }
        function test_confirm_returns_the_field(data) {
            open();
            if (data.said !== "") {
                speech.say("onSliceSuccess", data.said);
                tryCompare(field(), "text", data.said);
                field().text = data.typed;
            }
            confirm();
            compare(window.result, data.returned);
            verify(speech.asr.methodsCalled().includes("ASRController.stop"));
        }

        function test_second_open_shows_no_old_text() {
            open();
            speech.say("onSliceSuccess", "上一次说的");
            tryCompare(field(), "text", "上一次说的");
            confirm();
            tryVerify(() => !sheet());
            open();
            compare(field().text, "");
            speech.say("onSliceSuccess", "这一次");
            tryCompare(field(), "text", "这一次");
        }

        function test_leaving_cancels_data() {
            return [{
                    "tag": "cancel button"
                }, {
                    "tag": "backdrop"
                }];
        }
        function test_leaving_cancels(data) {
            open();
            speech.say("onSliceSuccess", "不要了");
            tryCompare(field(), "text", "不要了");
            const cancels = speech.cancels;
            if (data.tag === "backdrop")
                mouseClick(window, window.width / 2, 10);
            else
                mouseClick(findNamed(sheet(), "voiceCancel"));
            tryCompare(window, "result", "undefined");
            compare(speech.cancels, cancels + 1);
        }

        function test_failure_is_shown_and_sheet_stays() {
            open();
            speech.asr.emitEvent(1, "onFailed", {
                    "code": 4008,
                    "message": "timeout",
                    "response": ""
                });
            tryCompare(Toasts, "visible", true);
            compare(Toasts.text, "遇到未知错误 ASRError");
            verify(sheet().opened);
            speech.say("onSliceSuccess", "接着说");
            tryCompare(field(), "text", "接着说");
            confirm();
            compare(window.result, "接着说");
        }

        // The mobile composer's microphone: a dictated question goes out with its answer to be
        // read aloud when it ends, unless the chat was closed first.
        function test_dictated_question_speaks_its_answer_data() {
            return [{
                    "tag": "chat still open",
                    "closeFirst": false,
                    "spoken": ["这是回答"]
                }, {
                    "tag": "chat closed before the answer ended",
                    "closeFirst": true,
                    "spoken": []
                }];
        }
        function test_dictated_question_speaks_its_answer(data) {
            spoken.clear();
            answers.script("这是回答", data.closeFirst);
            const chat = Chats.open({});
            const screen = chatScreen.createObject(window, {
                    "chat": chat
                });
            mouseClick(findNamed(screen, "micButton"));
            tryVerify(() => sheet() && sheet().opened);
            wait(0);
            speech.say("onSliceSuccess", "讲个笑话");
            tryCompare(field(), "text", "讲个笑话");
            mouseClick(findNamed(sheet(), "voiceConfirm"));
            tryVerify(() => !sheet());
            if (data.closeFirst) {
                tryCompare(chat, "processing", true); // the answer is held open
                verify(chat.speechImmediately);
                screen.destroy();
                wait(0);
                answers.release();
                wait(300);
            } else {
                tryVerify(() => spoken.spoken.length > 0);
                tryCompare(chat, "speechImmediately", false);
                screen.destroy();
            }
            compare(spoken.spoken, data.spoken);
        }

        function test_composer_ignores_a_blank_dictation() {
            const chat = Chats.open({});
            const screen = chatScreen.createObject(window, {
                    "chat": chat
                });
            mouseClick(findNamed(screen, "micButton"));
            tryVerify(() => sheet() && sheet().opened);
            mouseClick(findNamed(sheet(), "voiceConfirm"));
            tryVerify(() => !sheet());
            wait(50);
            verify(!chat.processing);
            verify(!chat.speechImmediately);
            screen.destroy();
        }
    }
}
