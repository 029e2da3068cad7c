import QtQuick
import QtTest
import Mirelo.UI

Item {
    id: root

    height: 200
    width: 480

    PinCode {
        id: pin

        anchors.centerIn: parent
    }

    PinCode {
        id: letters

        alphabet: "A-Z0-9"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
    }

    // A page's holder of the code, which reads it when the cells complete.
    QtObject {
        id: holder

        property string text
        property string readAtCompletion
    }

    PinCode {
        id: held

        anchors.left: parent.left
        anchors.top: parent.top
        controller: holder

        onCompleted: holder.readAtCompletion = holder.text
    }

    SignalSpy {
        id: letterCompletions

        signalName: "completed"
        target: letters
    }

    SignalSpy {
        id: completions

        signalName: "completed"
        target: pin
    }

    TestCase {
        function init() {
            pin.text = "";
            completions.clear();
            mouseClick(pin);
        }

        function type(digits) {
            for (const d of digits)
                keyClick(d);
        }

        function test_sixth_digit_completes_once() {
            type("12345");
            compare(completions.count, 0);
            type("6");
            compare(completions.count, 1);
            type("7"); // a seventh digit is refused and completes nothing
            compare(pin.text, "123456");
            compare(completions.count, 1);
        }

        function test_each_completion_counts_again() {
            type("123456");
            keyClick(Qt.Key_Backspace);
            compare(completions.count, 1);
            type("9");
            compare(pin.text, "123459");
            compare(completions.count, 2);
        }

        function test_only_digits() {
            type("1a2b");
            compare(pin.text, "12");
        }

        // A whole code put in place of another (a paste, a fill by the page) completes again.
        function test_replaced_code_completes_again() {
            pin.text = "123456";
            compare(completions.count, 1);
            pin.text = "654321";
            compare(completions.count, 2);
            pin.text = "65432";
            compare(completions.count, 2);
        }

        // Whoever completes finds the whole code in the holder, typed or set from outside.
        function test_holder_has_the_whole_code_at_completion_data() {
            return [{
                    "tag": "typed digit by digit",
                    "typed": "213973",
                    "set": ""
                }, {
                    "tag": "set by the page",
                    "typed": "",
                    "set": "213973"
                }];
        }

        function test_holder_has_the_whole_code_at_completion(data) {
            holder.text = "";
            holder.readAtCompletion = "";
            mouseClick(held);
            type(data.typed);
            if (data.set)
                holder.text = data.set;
            compare(holder.readAtCompletion, "213973");
            compare(held.text, "213973");
        }

        function test_letter_codes_data() {
            return [{
                    "tag": "capitals and digits",
                    "typed": "AB23CD",
                    "text": "AB23CD",
                    "completions": 1
                }, {
                    "tag": "small letters become capitals, completing once",
                    "typed": "ab23cd",
                    "text": "AB23CD",
                    "completions": 1
                }, {
                    "tag": "other characters are refused",
                    "typed": "a-b.c d",
                    "text": "ABCD",
                    "completions": 0
                }];
        }

        function test_letter_codes(data) {
            letters.text = "";
            letterCompletions.clear();
            mouseClick(letters);
            type(data.typed);
            compare(letters.text, data.text);
            compare(letterCompletions.count, data.completions);
        }

        name: "PinCode"
        when: windowShown
    }
}
