import QtQuick
import QtTest
import Mirelo.UI

Item {
    id: root

    height: 200
    width: 480

    // Seconds pass only when the test says so.
    QtObject {
        id: manualClock

        signal ticked

        function advance(seconds) {
            for (let i = 0; i < seconds; ++i)
                ticked();
        }
    }

    CaptchaButton {
        id: button

        clock: manualClock
    }

    SignalSpy {
        id: requests

        signalName: "request"
        target: button
    }

    TestCase {
        function test_countdown() {
            compare(button.text, "获取验证码");
            verify(button.enabled);
            mouseClick(button);
            compare(requests.count, 1);
            button.count = 1;
            compare(button.text, "重试(60)");
            verify(!button.enabled);
            manualClock.advance(1);
            compare(button.text, "重试(59)");
            manualClock.advance(58);
            compare(button.text, "重试(1)");
            mouseClick(button);
            compare(requests.count, 1); // disabled while counting
            manualClock.advance(1);
            compare(button.text, "重试");
            verify(button.enabled);
            manualClock.advance(5);
            compare(button.text, "重试");
            mouseClick(button);
            compare(requests.count, 2);
            button.count = 2; // a second request starts again at 60
            compare(button.text, "重试(60)");
            manualClock.advance(10);
            compare(button.text, "重试(50)");
            button.count = 2; // the same count keeps the running countdown
            compare(button.text, "重试(50)");
        }

        name: "CaptchaButton"
        when: windowShown
    }
}
