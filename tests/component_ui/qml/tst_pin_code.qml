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

        name: "PinCode"
        when: windowShown
    }
}
