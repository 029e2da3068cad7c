pragma Singleton
import QtQuick
import Mirelo.Framework
import Mirelo.UI
import Mirelo.Core

// Shares a conversation as pictures: frames it in the snapshot share step, which cuts a long one
// into pages, and passes the framed pages on: on the desktop one page to the clipboard and
// several into files the user names, on a phone all to the system share sheet together.
QtObject {
    // Opens the snapshot share step with `args` (a captured `payload` or a `chat`); resolves
    // with the framed pages, or undefined.
    function launch(args) {
        return Promise.resolve(Navigator.open("/core/share_snapshot", args));
    }

    // `sessionId`: what the desktop names the files of several pages after (-1: none).
    function handOn(pages, desktop, context, sessionId) {
        if (desktop) {
            if (!pages || pages.length === 0)
                return;
            if (pages.length === 1) {
                Snapshots.copyImage(pages[0]);
                return;
            }
            Pickers.pickSaveFile(context, ["PNG (*.png)"], ChatExports.suggestedFile(sessionId, "png")).then(file => {
                    if (file)
                        Snapshots.savePages(pages, file);
                });
        } else if (!pages || pages.length === 0) {
            Toasts.show("分享未成功");
        } else {
            Snapshots.sharePages(pages);
        }
    }

    // Shares `item` as it is shown now.
    function share(item, desktop) {
        Snapshots.capture(item, png => {
                if (!png) {
                    Toasts.show("截图失败, 请尝试使用系统截图分享哦");
                    return;
                }
                launch({
                        "payload": png
                    }).then(pages => handOn(pages, desktop, item, -1));
            });
    }

    // Shares the whole conversation of `chat`, not only the part in view.
    function shareChat(chat, desktop, context) {
        launch({
                "chat": chat
            }).then(pages => handOn(pages, desktop, context, chat.sessionId));
    }
}
