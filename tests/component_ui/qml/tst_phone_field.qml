import QtQuick
import QtTest
import Mirelo.UI

Item {
    id: root

    height: 200
    width: 480

    PhoneField {
        id: field

        width: 320
    }

    TestCase {
        function init() {
            field.text = "";
            mouseClick(field);
        }

        function test_twelfth_digit_has_no_effect() {
            for (const d of "138001380001")
                keyClick(d);
            compare(field.text, "13800138000");
        }

        function test_longer_pasted_text_is_cut() {
            field.insert(0, "1380013800099");
            compare(field.text, "13800138000");
        }

        function test_hint_and_prefix() {
            compare(field.placeholderText, "请输入手机号码");
            verify(field.leftPadding > 20); // the fixed "+86" stands before the input
        }

        name: "PhoneField"
        when: windowShown
    }
}
