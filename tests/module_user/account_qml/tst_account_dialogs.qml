import QtQuick
import QtTest
import Mirelo.Constant
import Mirelo.Core
import Mirelo.UI
import Mirelo.User

// The nickname dialog gives back the text as it stands or nothing; the voice dialog gives back
// the voice of the pill pressed, shows the current one, and gives nothing when dismissed.
Item {
    id: root

    height: 800
    width: 400

    TestCase {
        id: test

        function open(promise) {
            const state = {
                "settled": false,
                "result": "unset"
            };
            promise.then(value => {
                    state.result = value;
                    state.settled = true;
                });
            tryVerify(() => RootNavigator.openDialogs.length === 1 && RootNavigator.openDialogs[0].opened);
            return state;
        }

        function named(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function clickCentre(item) {
            const place = item.mapToItem(root.Window.window.contentItem, 0, 0, item.width, item.height);
            mouseClick(root.Window.window.contentItem, place.x + place.width / 2, place.y + place.height / 2);
        }

        function cleanup() {
            while (RootNavigator.openDialogs.length > 0)
                RootNavigator.openDialogs[0].close();
            tryVerify(() => RootNavigator.openDialogs.length === 0);
        }

        function test_nickname_dialog_data() {
            return [{
                    "tag": "confirm gives the text unchanged",
                    "typed": "  新 名字 ",
                    "button": "nicknameConfirm",
                    "expected": "  新 名字 "
                }, {
                    "tag": "confirm an emptied field gives empty text",
                    "typed": "",
                    "button": "nicknameConfirm",
                    "expected": ""
                }, {
                    "tag": "cancel gives nothing",
                    "typed": "不要了",
                    "button": "nicknameCancel",
                    "expected": undefined
                }, {
                    "tag": "dismissing gives nothing",
                    "typed": "不要了",
                    "button": "",
                    "expected": undefined
                }];
        }

        function test_nickname_dialog(data) {
            const state = open(AccountDialogs.showEditNicknameDialog(root));
            const field = named("nicknameField");
            compare(field.text, ""); // no profile, nothing to start with
            field.text = data.typed;
            if (data.button)
                clickCentre(named(data.button));
            else
                keyClick(Qt.Key_Escape);
            tryVerify(() => state.settled);
            compare(state.result, data.expected);
        }

        function test_voice_dialog_data() {
            return [{
                    "tag": "male",
                    "current": 1,
                    "button": "voiceMale",
                    "expected": 0
                }, {
                    "tag": "female",
                    "current": 0,
                    "button": "voiceFemale",
                    "expected": 1
                }, {
                    "tag": "dismissed",
                    "current": 0,
                    "button": "",
                    "expected": undefined
                }];
        }

        function test_voice_dialog(data) {
            UserBLoC.setVoiceGender(data.current);
            const state = open(AccountDialogs.showEditVoiceTypeDialog(root));
            compare(named("currentVoice").text, "当前为：" + (data.current === 0 ? "男声" : "女声"));
            const currentPill = named(data.current === 0 ? "voiceMale" : "voiceFemale");
            const otherPill = named(data.current === 0 ? "voiceFemale" : "voiceMale");
            verify(Qt.colorEqual(currentPill.color, Theme.current.primary), "current voice not marked");
            verify(!Qt.colorEqual(otherPill.color, Theme.current.primary), "other voice marked");
            if (data.button)
                clickCentre(named(data.button));
            else
                keyClick(Qt.Key_Escape);
            tryVerify(() => state.settled);
            compare(state.result, data.expected);
            compare(UserBLoC.voiceGenderPosition, data.current); // the dialog itself changes nothing
        }

        when: windowShown
    }
}
