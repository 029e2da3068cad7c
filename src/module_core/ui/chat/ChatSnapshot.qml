pragma Singleton
import QtQuick
import Mirelo.Framework
import Mirelo.Core

// Shares a conversation as a picture: captures the message list as it is shown, frames it in
// the snapshot share step, and passes the framed picture on: to the clipboard on the desktop,
// to the system share sheet on a phone.
QtObject {
    // Opens the snapshot share step; resolves with the framed picture, or undefined.
    function launch(payload) {
        return Promise.resolve(Navigator.open("/core/share_snapshot", {
                    "payload": payload
                }));
    }

    function share(list, desktop) {
        Snapshots.capture(list, png => {
                if (!png) {
                    Toasts.show("截图失败, 请尝试使用系统截图分享哦");
                    return;
                }
                launch(png).then(card => {
                        if (desktop) {
                            if (card)
                                Snapshots.copyImage(card);
                        } else if (!card) {
                            Toasts.show("分享未成功");
                        } else {
                            Snapshots.shareImage(card);
                        }
                    });
            });
    }
}
