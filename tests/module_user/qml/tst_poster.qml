import QtQuick
import QtTest
import Mirelo.Framework

Item {
    id: root

    height: 900
    width: 1000

    RouteTestCase {
        function init() {
            testShare.reset();
        }

        function cleanup() {
            testShare.actAsPhone(false);
            testSharing.allowGallery(true);
        }

        // Who invites and with which code.
        function test_banner_data() {
            return [{
                    "tag": "with a nickname",
                    "present": true,
                    "nickname": "小明",
                    "code": "AB23CD",
                    "banner": "您的好友小明, 邀请您加入Mirelo",
                    "cells": "AB23CD"
                }, {
                    "tag": "without a nickname or a code",
                    "present": true,
                    "nickname": "",
                    "code": "",
                    "banner": "您的好友Mirelo用户, 邀请您加入Mirelo",
                    "cells": "000000"
                }, {
                    "tag": "without a profile",
                    "present": false,
                    "nickname": "",
                    "code": "",
                    "banner": "您的好友Mirelo用户, 邀请您加入Mirelo",
                    "cells": ""
                }];
        }

        function test_banner(data) {
            const stack = makeStack(true);
            testSharing.showProfile(data.present, data.nickname, data.code);
            open(stack, "/user/poster");
            compare(waitForNamed("posterBanner").text, data.banner);
            compare(findNamed("posterCode").text, data.cells);
        }

        // A name too long for the line makes the text smaller, never below 12.
        function test_longNameShrinks() {
            const stack = makeStack(true);
            testSharing.showProfile(true, "一个特别特别特别特别特别特别长的昵称", "AB23CD");
            open(stack, "/user/poster");
            const banner = waitForNamed("posterBanner");
            tryVerify(() => banner.contentWidth <= banner.width + 1);
            verify(banner.fontInfo.pixelSize < 16);
            verify(banner.fontInfo.pixelSize >= 12);
        }

        // A long press on the card hands the whole poster on, whose QR code leads to the landing
        // page: to the clipboard on the desktop; on a phone to the gallery (unless refused) and,
        // as a file that stays for the receiving app, to the share sheet.
        function test_longPressSharesThePoster_data() {
            return [{
                    "tag": "desktop clipboard",
                    "phone": false,
                    "allowed": true,
                    "toast": "已复制",
                    "saves": 0
                }, {
                    "tag": "phone gallery and share sheet",
                    "phone": true,
                    "allowed": true,
                    "toast": "",
                    "saves": 1
                }, {
                    "tag": "phone with the gallery refused",
                    "phone": true,
                    "allowed": false,
                    "toast": "Mirelo需要您的相册权限",
                    "saves": 0
                }];
        }

        function test_longPressSharesThePoster(data) {
            testSharing.allowGallery(data.allowed);
            const saves = testSharing.gallerySaves;
            open(makeStack(data.phone), "/user/poster");
            const landing = waitForNamed(data.phone ? "PosterScreen" : "PosterDest").bloc.landingUrl;
            const card = waitForNamed("shareContent");
            // On the desktop the poster's dialog dims what lies behind it.
            if (!data.phone)
                verify(findNamed("dialogBackdrop") !== null, "no dimmed backdrop");
            compare(findNamed("longPressHint").text, data.phone ? "长按保存, 分享给好友" : "长按复制, 分享给好友");
            tryVerify(() => findNamed("posterQrCode").status === Image.Ready);
            mousePress(card);
            wait(1000);
            mouseRelease(card);
            let picture;
            if (data.phone) {
                tryCompare(testShare, "sharedCount", 1);
                picture = testShare.lastSharedBytes();
                verify(testShare.lastSharedPath().endsWith(".png"));
                // The receiving app may read it after the sheet returns.
                verify(testShare.fileExists(testShare.lastSharedPath()));
                verify(testShare.lastSharedPath().startsWith(testShare.shareFolder()));
            } else {
                tryVerify(() => testShare.clipboardImage().byteLength > 0);
                picture = testShare.clipboardImage();
                compare(testShare.sharedCount, 0);
            }
            compare(testSharing.readQrCodes(picture), [landing]);
            if (data.toast !== "")
                tryVerify(() => Toasts.visible && Toasts.text === data.toast);
            tryCompare(testSharing, "gallerySaves", saves + data.saves);
        }

        host: root
        name: "Poster"
    }
}
