import QtQuick
import QtTest

Item {
    id: root

    height: 800
    width: 1000

    RouteTestCase {
        // What the centre shows of the user: the own code in the pill and the friends it brought.
        function test_shareCentre_data() {
            return [{
                    "tag": "no profile: an empty pill",
                    "phone": true,
                    "profile": "none",
                    "friends": 0
                }, {
                    "tag": "a profile without a code",
                    "phone": true,
                    "profile": "without code",
                    "friends": 1
                }, {
                    "tag": "a code and two friends",
                    "phone": true,
                    "profile": "from the service",
                    "friends": 2
                }, {
                    "tag": "desktop dialog",
                    "phone": false,
                    "profile": "from the service",
                    "friends": 1
                }];
        }

        function test_shareCentre(data) {
            const me = testSharing.freshNumber();
            testSharing.logInAs(me);
            for (let i = 0; i < data.friends; ++i)
                testSharing.inviteNewUser(me);
            let code = testSharing.inviteCodeOf(me);
            const stack = makeStack(data.phone);
            if (data.profile === "none") {
                testSharing.showProfile(false, "", "");
                code = "";
            } else if (data.profile === "without code") {
                testSharing.showProfile(true, "小明", "");
                code = "000000";
            }
            open(stack, "/user/share");
            waitForNamed(data.phone ? "ShareScreen" : "ShareDest");
            tryCompare(waitForNamed("invitedCount"), "text", "已推荐好友: " + data.friends + "人");
            compare(findNamed("ownCode").text, code);
        }

        // Figures that can't be fetched leave the error placeholder in place of the card.
        function test_fetchFailureShowsTheError() {
            testSharing.logOut();
            const stack = makeStack(true);
            stack.pushRoute("/user/share", {});
            tryCompare(waitForNamed("shareCentreBody"), "phase", "error");
            compare(findNamed("invitedCount"), null);
        }

        // "立即分享" opens the poster; on the desktop inside the share dialog.
        function test_shareNowOpensThePoster_data() {
            return [{
                    "tag": "phone",
                    "phone": true,
                    "poster": "PosterScreen"
                }, {
                    "tag": "desktop",
                    "phone": false,
                    "poster": "PosterDest"
                }];
        }

        function test_shareNowOpensThePoster(data) {
            testSharing.logInAs(testSharing.freshNumber());
            const stack = makeStack(data.phone);
            open(stack, "/user/share");
            mouseClick(waitForNamed("shareNowButton"));
            waitForNamed(data.poster);
            compare(stack.dialogs.length, data.phone ? 0 : 1);
        }

        host: root
        name: "ShareCentre"
    }
}
